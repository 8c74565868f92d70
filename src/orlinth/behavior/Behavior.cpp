/*
 * Carries a behaviour from its definition to a running script. fromDefinition merges a definition
 * with the values of one attachment, the constructor finds the script class, and initScript
 * creates the script, fills in its attributes and then runs its init. Creating the behaviour does
 * not start it, so initScript has to be called separately. Failures are traced rather than thrown
 * on when the class cannot be created or a ScriptError comes from an attribute or from init.
 */
#include "orlinth/behavior/Behavior.h"

#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/SceneScript.h"
#include "orlinth/behavior/ScriptMembers.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

Behavior::Behavior(rt::Value parent, Engine* engine, int32_t id, std::string name, std::string classname,
                   bool enabled, bool drawable, AttributeMap attributes, std::string type, bool isEvent)
    : parent(std::move(parent)),
      engine(engine),
      enabled(enabled),
      drawable(drawable),
      isEvent(isEvent),
      ID(id),
      name(std::move(name)),
      type(std::move(type)),
      classname(std::move(classname)),
      attributes(std::move(attributes)) {
  // The member is read here because the parameter of the same name has already been moved from.
  // Without an engine cls stays null, and initScript would then install the placeholder.
  if (engine) cls = rt::Registry::instance().find(this->classname);
}

void Behavior::initScript(bool skipInit) {
  if (!cls || !cls->canCreate()) {
    rt::trace("Could not init Behavior: " + name + " with " + classname);
    // The placeholder keeps script non-null for its users, but it gets no wrapper, no attributes
    // and no init call.
    script = std::make_shared<SceneScript>();
    return;
  }
  // Actor behaviours pass three constructor arguments, with the owning actor in the middle; others
  // pass only the first two, both without an owner.
  rt::Value argv[3] = {rt::Value(0), isActorBehavior() ? parent : rt::Value(), rt::Value()};
  auto created = std::dynamic_pointer_cast<Script>(cls->create(rt::Args(argv, isActorBehavior() ? 3 : 2)));
  if (!created) {
    rt::trace("Could not init Behavior: " + name + " with " + classname);
    script = std::make_shared<SceneScript>();
    return;
  }
  script = created;
  // The wrapper and the attributes are set before init runs, so that init can already use them.
  // The lock gives null unless a shared_ptr owns this behaviour.
  script->wrapper = std::static_pointer_cast<Behavior>(weak_from_this().lock());
  initAttributes();
  if (skipInit) return;
  auto s = script;  // init may replace this behaviour's script through the engine
  try {
    s->init();
    // Reached only when init returns normally; after a ScriptError scriptInit is not set, though
    // the script stays attached.
    s->scriptInit = true;
  } catch (const rt::ScriptError& e) {
    rt::trace("Error in when created for behavior: " + name);
    rt::trace(e.text());
  }
}

void Behavior::initAttributes() {
  if (!script) return;
  const bool actorScript = dynamic_cast<ActorScript*>(script.get()) != nullptr;
  auto& look = Attribute::lookups();
  for (auto& [key, attr] : attributes.entries()) {
    if (!attr || attr->hidden) continue;
    // An ActorScript already received its actor at construction, so this attribute must not
    // overwrite it.
    if (attr->type == "actor" && attr->fieldName == "actor" && actorScript) continue;
    std::string member = script->toInternalName(attr->fieldName);
    try {
      const std::string& t = attr->type;
      rt::Value v;
      if (t == "actor" || t == "joint" || t == "region" || t == "actorgroup") {
        // The converted value is still an id here; text without a leading integer becomes id 0.
        int32_t id = rt::parseLeadingInt(attr->getRealValue().toString()).value_or(0);
        if (t == "joint") continue;  // no joint is looked up; the member keeps its default
        if (t == "actor") v = look.actor ? look.actor(id) : rt::Value();
        else if (t == "region") v = look.region ? look.region(id) : rt::Value();
        else v = look.group ? look.group(id) : rt::Value();
      } else if (t == "list") {
        auto src = attr->getRealValue().asList();
        // Copying gives the script its own list. Otherwise its changes would land in the
        // attribute's cached value and show up when attributes are initialised again. Maps are
        // copied below for the same reason.
        v = rt::Value(src ? std::make_shared<rt::List>(src->items) : rt::newList());
      } else if (t == "map") {
        auto copy = rt::newMap();
        if (auto src = attr->getRealValue().asMap())
          for (auto& [k, val] : src->entries()) copy->set(k, val);
        v = rt::Value(copy);
      } else {
        v = attr->getRealValue();
      }
      setScriptMember(*script, member, v);
    } catch (const rt::ScriptError& e) {
      rt::trace("Could not init attribute: " + attr->fieldName + " - " + e.text());
    }
  }
}

std::shared_ptr<Behavior> Behavior::fromDefinition(const Behavior& def, const rt::MapPtr& values, rt::Value parent,
                                                   Engine* engine) {
  AttributeMap attrs;
  // The empty containers go in first so that a supplied value under the same key replaces them in
  // the loop below.
  if (def.isEvent) {
    for (auto& [key, a] : def.attributes.entries()) {
      if (!a || (a->type != "list" && a->type != "map")) continue;
      rt::Value fresh = a->type == "list" ? rt::Value(rt::newList()) : rt::Value(rt::newMap());
      attrs.set(key, std::make_shared<Attribute>(a->ID, a->fieldName, a->fullName, fresh, a->type, rt::Value(),
                                                 a->hidden));
    }
  }
  if (values) {
    for (auto& [k, val] : values->entries()) {
      std::string key = k.toString();
      auto a = def.attributes.get(key);
      // Values whose key the definition does not know are dropped, since no name or type exists
      // for them.
      if (!a) continue;
      attrs.set(key, std::make_shared<Attribute>(a->ID, a->fieldName, a->fullName, val, a->type, rt::Value(),
                                                 a->hidden));
    }
  }
  return std::make_shared<Behavior>(std::move(parent), engine, def.ID, def.name, def.classname, true, false,
                                    std::move(attrs), def.type, def.isEvent);
}

RT_REGISTER {
  rt::ClassBuilder<Behavior>(Behavior::CLASS_NAME)
      .field("parent", &Behavior::parent)
      .field("enabled", &Behavior::enabled)
      .field("drawable", &Behavior::drawable)
      .field("isEvent", &Behavior::isEvent)
      .field("ID", &Behavior::ID)
      .field("name", &Behavior::name)
      .field("type", &Behavior::type)
      .field("classname", &Behavior::classname)
      .field("script", &Behavior::script)
      .method("initScript", &Behavior::initScript)
      .method("initAttributes", &Behavior::initAttributes);
}

}  // namespace orlinth
