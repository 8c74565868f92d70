#include "scripts/menus/TrainingRun.h"

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuKit.h"

namespace scripts::menu::training {

namespace {
rt::Value copied(const rt::Value& v) {
  if (v.isList()) {
    auto l = rt::newList();
    for (const rt::Value& item : v.asList()->items) l->items.push_back(copied(item));
    return rt::Value(l);
  }
  if (v.isMap()) {
    auto m = rt::newMap();
    for (const auto& [k, item] : v.asMap()->entries()) m->set(k, copied(item));
    return rt::Value(m);
  }
  return v;
}
}  // namespace

void keepRun(const std::vector<ga::Attribute>& attributes) {
  // A set-up repeated within the training keeps the run from before the first.
  if (ga::get(KeptRun).isMap() && ga::isTrue(ga::TUTORIAL)) return;
  auto kept = rt::newMap();
  for (const ga::Attribute& a : attributes) kept->set(rt::Value(a.name()), copied(ga::get(a)));
  ga::set(KeptRun, kept);
}

void restoreRun(const std::vector<ga::Attribute>& attributes) {
  const rt::Value kept = ga::get(KeptRun);
  if (!kept.isMap()) return;
  const rt::MapPtr values = kept.asMap();
  for (const ga::Attribute& a : attributes)
    if (const rt::Value name(a.name()); values->has(name)) ga::setValue(a, copied(values->get(name)));
  ga::clear(KeptRun);
  // The slot may hold the training's values from a save made meanwhile: it gets the run back at once, so that no
  // later load brings the training's values (or the kept copy) back.
  orlinth::Script::saveGame(SaveSlot);
}

}  // namespace scripts::menu::training
