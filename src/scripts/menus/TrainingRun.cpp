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

void keepRun(const std::vector<std::string>& names) {
  // A set-up repeated within the training keeps the run from before the first.
  if (ga::get(KeptRun).isMap() && ga::isTrue("TUTORIAL")) return;
  auto kept = rt::newMap();
  for (const std::string& n : names) kept->set(rt::Value(n), copied(ga::get(n)));
  ga::set(KeptRun, rt::Value(kept));
}

void restoreRun() {
  const rt::Value kept = ga::get(KeptRun);
  if (!kept.isMap()) return;
  for (const auto& [name, value] : kept.asMap()->entries()) ga::set(name.toString(), copied(value));
  ga::set(KeptRun, rt::Value());
  // The slot may hold the training's values from a save made meanwhile: it gets the run back at once, so that no
  // later load brings the training's values (or the kept copy) back.
  orlinth::Script::saveGame(SaveSlot);
}

}  // namespace scripts::menu::training
