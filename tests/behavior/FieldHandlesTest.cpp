// Field handles: a handle names the behaviour and the field that its member's class declaration binds, and reads
// and sets the field as those names do; a handle of a member bound to no field reads and sets nothing and is
// traced once; and every handle the scripts hold is bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Field.h"
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"
#include "runtime/Trace.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

using namespace orlinth;

namespace {

class FieldProbe : public ActorScriptOf<FieldProbe> {
public:
  static constexpr const char* CLASS_NAME = "tests.FieldProbe";
  double _speed = 0;
  std::string _caption;
  int _loose = 0;  // a member the declaration binds to no field
};

RT_REGISTER {
  ScriptClass<FieldProbe>()
      .unlisted("field probe")
      .attr("speed", &FieldProbe::_speed, "number", 1.5)
      .attrAs("Caption Text", "_caption", &FieldProbe::_caption, "text", "none");
}

// The members of the handles the program holds whose member is bound to no field, among those whose member
// begins with `prefix`.
std::vector<std::string> unboundHandles(const std::string& prefix) {
  std::vector<std::string> out;
  for (const Field& f : fieldHandles())
    if (f.names().member.rfind(prefix, 0) == 0 && f.names().field.empty()) out.push_back(f.names().member);
  return out;
}

TEST(FieldHandles, NameTheBehaviourAndTheFieldTheDeclarationBinds) {
  struct Case {
    Field handle;
    const char* behavior;
    const char* field;
  };
  const Case cases[] = {
      {field<&FieldProbe::_speed>, "field probe", "_speed"},
      {field<&FieldProbe::_caption>, "field probe", "_caption"},
      {field<&FieldProbe::_loose>, "", ""},
      {field<&scripts::Design_43_43_PiratesShips::_IsBOSS>, "Pirates Ships", "_IsBOSS"},
      {field<&scripts::Design_67_67_SceneStuff::_EnemiesB>, "Scene Stuff", "_EnemiesB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle.names().member);
    EXPECT_EQ(c.handle.behavior(), c.behavior);
    EXPECT_EQ(c.handle.name(), c.field);
  }
  EXPECT_EQ(field<&FieldProbe::_loose>.names().member, "{anonymous}::FieldProbe::_loose");
}

TEST(FieldHandles, ReadAndSetTheFieldAsItsNamesDo) {
  auto actor = std::make_shared<Actor>(1, 2, 0);
  auto b = std::make_shared<Behavior>(rt::Value(actor), nullptr, 1, "field probe", FieldProbe::CLASS_NAME, true,
                                      false, AttributeMap{}, "actor", false);
  b->cls = rt::Registry::instance().find(FieldProbe::CLASS_NAME);
  actor->behaviors->add(b);
  actor->behaviors->initScripts();
  auto& probe = static_cast<FieldProbe&>(*b->script);
  std::vector<double> seen;
  probe.addPropertyChangeListener("_speed", {}, rt::Value(rt::fn([&](rt::Value v, rt::Value) {
                                                  seen.push_back(v.toFloat());
                                                })));

  EXPECT_EQ(actor->getValue(field<&FieldProbe::_speed>).toFloat(), 1.5);
  EXPECT_EQ(actor->getValue(field<&FieldProbe::_caption>).toString(), "none");
  actor->setValue(field<&FieldProbe::_speed>, 4);
  actor->setValue(field<&FieldProbe::_caption>, rt::Value("shown"));
  EXPECT_EQ(probe._speed, 4);
  EXPECT_EQ(probe._caption, "shown");
  EXPECT_EQ(seen, std::vector<double>{4}) << "the listeners hear the change, as by name";

  rt::TraceCapture traces;
  EXPECT_TRUE(actor->getValue(field<&FieldProbe::_loose>).isNull());
  actor->setValue(field<&FieldProbe::_loose>, 9);
  EXPECT_EQ(probe._loose, 0);
  const auto all = traces.messages();
  EXPECT_EQ(std::count(all.begin(), all.end(), "Warning: no field is bound to - {anonymous}::FieldProbe::_loose"), 1)
      << "traced once";
  actor->destroy();
  b->script.reset();
}

TEST(FieldHandles, EveryHandleTheScriptsHoldIsBound) {
  EXPECT_EQ(unboundHandles("{anonymous}::FieldProbe"), std::vector<std::string>{"{anonymous}::FieldProbe::_loose"})
      << "the planted handle is found";
  const auto all = fieldHandles();
  EXPECT_GT(std::count_if(all.begin(), all.end(), [](const Field& f) { return f.names().member.rfind("scripts::", 0) == 0; }),
            20)
      << "the scripts' handles are listed";
  const std::vector<std::string> unbound = unboundHandles("scripts::");
  EXPECT_TRUE(unbound.empty()) << unbound.front();
}

}  // namespace
