/*
 * Checks that classes described once with a builder can be created, read, changed and called by
 * text name. A small base class and its subclass are registered below, and the tests reach both
 * through the one registry instance. The first two tests work on objects, including members found
 * through the base; the last works on the class itself. The static counter is shared by the whole
 * process, so that test sets it before counting on from it.
 */
#include <gtest/gtest.h>

#include "runtime/Registry.h"

namespace {

class Animal : public rt::Registered<Animal> {
public:
  static constexpr const char* CLASS_NAME = "test.Animal";
  Animal(std::string n, int l) : name(std::move(n)), legs(l) {}
  std::string name;
  int legs = 0;
  double speed = 1.5;
  std::string describe(int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += name;
    return s;
  }
  void grow() { ++legs; }
  static inline int census = 0;
  static inline const int MAX_LEGS = 8;
};

class Dog : public rt::Registered<Dog, Animal> {
public:
  static constexpr const char* CLASS_NAME = "test.Dog";
  // Registered passes these arguments on to Animal's constructor. Fixing legs at 4 here leaves the
  // name as the only argument a caller by name has to give.
  explicit Dog(std::string n) : Registered(std::move(n), 4) {}
  bool good = true;
  std::string describe2() { return "dog " + name; }
};

// The registered name is what callers use, and it need not match the C++ one: "describe" on Dog
// runs describe2 and so overrides Animal's entry. Naming "test.Animal" as the base is what ties
// Dog to the inherited fields and methods.
RT_REGISTER {
  rt::ClassBuilder<Animal>("test.Animal")
      .constructor<std::string, int>()
      .field("name", &Animal::name)
      .field("legs", &Animal::legs)
      .field("speed", &Animal::speed)
      .method("describe", &Animal::describe)
      .method("grow", &Animal::grow)
      .staticField("census", &Animal::census, "Int")
      .staticField("MAX_LEGS", &Animal::MAX_LEGS, "Int")
      .staticMethod("count", rt::fn([](int n) { return Animal::census += n; }));
  rt::ClassBuilder<Dog>("test.Dog", "test.Animal").constructor<std::string>().field("good", &Dog::good).method(
      "describe", &Dog::describe2);
}

}  // namespace

TEST(Registry, CreatesByFullNameFromArguments) {
  rt::Value args[] = {"rex", 3};
  auto a = rt::Registry::instance().create("test.Animal", args);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getField("name").toString(), "rex");
  EXPECT_EQ(a->getField("legs").toInt(), 3);
  // An unknown class gives a null pointer, while an unknown field or method on an existing object
  // throws.
  EXPECT_EQ(rt::Registry::instance().create("test.Missing", args), nullptr);
  // Missing arguments arrive as null and convert to the parameter's empty value.
  auto b = rt::Registry::instance().create("test.Animal", {});
  EXPECT_EQ(b->getField("legs").toInt(), 0);
}

TEST(Registry, FieldsAndMethodsByNameWithInheritance) {
  rt::Value args[] = {"fido"};
  auto d = rt::Registry::instance().create("test.Dog", args);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->getField("legs").toInt(), 4);  // inherited field
  d->setField("speed", rt::Value("2.5"));     // converted on write
  EXPECT_DOUBLE_EQ(d->getField("speed").toFloat(), 2.5);
  EXPECT_EQ(d->callMethod("describe", {}).toString(), "dog fido");  // override
  // Only Animal registers grow, yet it works on this same object: legs goes from 4 to 5.
  d->callMethod("grow", {});
  EXPECT_EQ(d->getField("legs").toInt(), 5);
  EXPECT_TRUE(d->hasMethod("grow"));
  EXPECT_FALSE(d->hasField("wings"));
  EXPECT_THROW(d->getField("wings"), rt::ScriptError);
  EXPECT_THROW(d->callMethod("fly", {}), rt::ScriptError);
  EXPECT_TRUE(d->classInfo()->isA("test.Animal"));
  // Dynamic access through a Value.
  rt::Value v(d);
  EXPECT_TRUE(v.get("good").toBool());
  v.set("good", false);
  // Reads the C++ member directly, which shows that the Value wrote to the object d points to and
  // not to a copy.
  EXPECT_FALSE(std::static_pointer_cast<Dog>(d)->good);
}

// Class-level members by name: read, replaced and called without an object; const ones and unknown names refuse,
// and a subclass does not answer for its base's statics.
TEST(Registry, StaticMembersByNameOnTheClassItself) {
  const rt::ClassInfo* animal = rt::Registry::instance().find("test.Animal");
  ASSERT_TRUE(animal);
  // The expected totals build on each other: 2 is set here, the text "5" replaces it, count adds 3
  // for 8, and the call through the function value adds 1 for 9.
  Animal::census = 2;
  EXPECT_EQ(animal->getStatic("census").toInt(), 2);
  animal->setStatic("census", rt::Value("5"));
  EXPECT_EQ(Animal::census, 5) << "written through to the variable, converted";
  EXPECT_EQ(animal->callStatic("count", std::vector<rt::Value>{rt::Value(3)}).toInt(), 8);
  EXPECT_EQ(Animal::census, 8);
  rt::Value asFunction = animal->getStatic("count");
  ASSERT_TRUE(asFunction.isFunction()) << "a static operation read by name is its function value";
  EXPECT_EQ(asFunction(1).toInt(), 9);

  EXPECT_EQ(animal->getStatic("MAX_LEGS").toInt(), 8);
  EXPECT_THROW(animal->setStatic("MAX_LEGS", rt::Value(3)), rt::ScriptError);
  EXPECT_EQ(Animal::MAX_LEGS, 8);
  EXPECT_THROW(animal->getStatic("legs"), rt::ScriptError) << "an instance field is no static";
  EXPECT_THROW(animal->callStatic("census", {}), rt::ScriptError) << "a static value is not an operation";
  // MAX_LEGS comes first although census was registered before it, so the names are not in
  // registration order. The static operation is listed apart from the values.
  EXPECT_EQ(animal->staticNames(), (std::vector<rt::Name>{"MAX_LEGS", "census"}));
  EXPECT_EQ(animal->staticMethodNames(), std::vector<rt::Name>{"count"});
  EXPECT_EQ(rt::Registry::instance().find("test.Dog")->findStatic("census"), nullptr);
}
