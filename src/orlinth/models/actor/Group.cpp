#include "orlinth/models/actor/Group.h"

#include "orlinth/models/Actor.h"

namespace orlinth {

RT_REGISTER {
  // The members read as a fresh list (the actors keep their identity); the group's own list changes only through
  // addChild.
  rt::ClassBuilder<Group> b(Group::CLASS_NAME);
  b.constructor<int, std::string>()
      .field("name", &Group::name)
      .field("ID", &Group::ID)
      .field("sID", &Group::sID)
      .rawMethod("addChild",
                 [](Group& g, rt::Args a) {
                   if (auto actor = rt::detail::argAt(a, 0).as<Actor>()) g.addChild(actor);
                   return rt::Value();
                 })
      .rawMethod("removeChild", [](Group&, rt::Args) { return rt::Value(); })
      .rawMethod("toString", [](Group& g, rt::Args) { return rt::Value(g.toString()); });
  rt::FieldInfo list;
  list.name = rt::Name("list");
  list.type = "Array";
  list.get = [](const rt::Object& o) {
    auto out = rt::newList();
    for (const auto& actor : static_cast<const Group&>(o).list) out->push(rt::Value(actor));
    return rt::Value(out);
  };
  b.info().addField(std::move(list));
}

}  // namespace orlinth
