// The scripting API of Script for saving and loading: game saves and single values in named slots of the store.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "platform/store/SharedObject.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

using platform::SharedObject;
using platform::SharedObjectError;
using platform::SharedObjectFlushStatus;

void tell(const rt::Value& callback, bool outcome) {
  if (!callback.isNull()) callback(outcome);
}

void traceFlushError(const std::string& text) { rt::trace("Error: Failed to flush save file: " + text); }

// Flushes and reports the outcome to the callback: true once written, false (traced) when it could not be.
void flushSlot(SharedObject& slot, const rt::Value& callback, bool partial = false) {
  SharedObjectFlushStatus status;
  try {
    status = slot.flush(partial);
  } catch (const SharedObjectError& e) {
    traceFlushError(e.what());
    tell(callback, false);
    return;
  }
  if (status == SharedObjectFlushStatus::FLUSHED) tell(callback, true);
}

// Opens a slot; null (traced) when its name cannot be a slot.
std::shared_ptr<SharedObject> open(const std::string& slot) {
  try {
    return SharedObject::getLocal(slot);
  } catch (const SharedObjectError& e) {
    rt::trace(std::string("Error: Cannot open save slot: ") + e.what());
    return nullptr;
  }
}

// The declarations of the game data, when they are loaded (a load or save never loads the data itself).
const GameAttributeDeclarations* declarations() {
  return GameModel::instance ? &GameModel::instance->attributeDeclarations : nullptr;
}

// The declaration of a saved field, or none (an undeclared field is kept as it is).
const GameAttributeDeclaration* declarationOf(const GameAttributeDeclarations* decls, const rt::Value& name) {
  return decls && name.isText() ? decls->find(name.text()) : nullptr;
}

// Copies the slot's fields into the attributes; a declared attribute whose saved value its declaration refuses
// takes its initial value, traced naming the file and the attribute. True when every value passed.
bool copyChecked(const SharedObject& slot, rt::Map& attributes, const GameAttributeDeclarations* decls) {
  bool clean = true;
  for (const auto& [name, value] : slot.data->entries()) {
    const GameAttributeDeclaration* d = declarationOf(decls, name);
    if (!d) {
      attributes.set(name, value);
      continue;
    }
    if (!d->saved) continue;
    const std::string fault = d->fault(value);
    if (fault.empty()) {
      attributes.set(name, value);
      continue;
    }
    rt::trace("Error: " + slot.sourcePath() + ": game attribute \"" + d->name + "\" " + fault +
              "; its initial value is used");
    attributes.set(name, d->initialCopy());
    clean = false;
  }
  return clean;
}

// The save files this process has checked against the declarations (by a load, or before a save).
std::set<std::string>& checkedFiles() {
  static std::set<std::string> names;
  return names;
}

// Before a save replaces a slot's file that this process has not checked yet (a scene that saves before any
// load): a file holding a value its declaration refuses is kept aside by that save instead of becoming the backup.
void checkFileBeforeSave(const std::string& slotName, const SharedObject& slot) {
  const GameAttributeDeclarations* decls = declarations();
  if (!decls || !slot.data || slot.sourcePath().empty() || !checkedFiles().insert(slot.sourcePath()).second) return;
  for (const auto& [name, value] : slot.data->entries()) {
    const GameAttributeDeclaration* d = declarationOf(decls, name);
    if (!d || !d->saved) continue;
    const std::string fault = d->fault(value);
    if (fault.empty()) continue;
    rt::trace("Error: " + slot.sourcePath() + ": game attribute \"" + d->name + "\" " + fault +
              "; the file is not kept as the backup");
    SharedObject::distrust(slotName);
    return;
  }
}

// What a save writes for a declared attribute: its value, or its initial value (traced naming the file and the
// attribute) when the declaration refuses the value, so that no save holds what its next load would refuse.
rt::Value savedValue(const std::string& slotName, const GameAttributeDeclaration& d, const rt::Value& value) {
  const std::string fault = d.fault(value);
  if (fault.empty()) return value;
  rt::trace("Error: " + SharedObject::slotPath(slotName) + ": game attribute \"" + d.name + "\" " + fault +
            "; its initial value is saved");
  return d.initialCopy();
}

// The slot's own fields as a save writes them: a declared value that its declaration refuses (one the last load
// refused and replaced) is written as its initial value, as the game holds it.
void checkSlotFields(SharedObject& slot) {
  const GameAttributeDeclarations* decls = declarations();
  if (!decls || !slot.data) return;
  std::vector<std::pair<rt::Value, rt::Value>> checked;
  for (const auto& [name, value] : slot.data->entries()) {
    const GameAttributeDeclaration* d = declarationOf(decls, name);
    if (d && d->saved && !d->fault(value).empty()) checked.emplace_back(name, savedValue(slot.name(), *d, value));
  }
  for (const auto& [name, value] : checked) slot.data->set(name, value);
}

// Writes the attributes into the slot's fields; `whole`: they are the game's whole state (a save of the game),
// otherwise a few fields among the slot's own.
void writeAttributes(const std::string& slotName, const rt::MapPtr& attributes, const rt::Value& callback,
                     bool whole) {
  std::shared_ptr<SharedObject> slot;
  try {
    slot = SharedObject::getLocal(slotName);
  } catch (const SharedObjectError& e) {
    traceFlushError(e.what());
    tell(callback, false);
    return;
  }
  checkFileBeforeSave(slotName, *slot);
  if (attributes) {
    const GameAttributeDeclarations* decls = declarations();
    for (const auto& [name, value] : attributes->entries()) {
      const GameAttributeDeclaration* d = declarationOf(decls, name);
      if (!d || d->saved) slot->data->set(name, d ? savedValue(slot->name(), *d, value) : value);
    }
  }
  checkSlotFields(*slot);  // the file's fields that the game does not hold
  flushSlot(*slot, callback, !whole);
}

}  // namespace

void Script::saveGame(const std::string& slotName, const rt::Value& callback) {
  Engine* e = Engine::engine;
  saveGameFrom(slotName, e ? e->gameAttributes_ : nullptr, callback);
}

void Script::loadGame(const std::string& slotName, const rt::Value& callback) {
  Engine* e = Engine::engine;
  if (e && !e->gameAttributes_) e->gameAttributes_ = rt::newMap();
  loadAttributes(slotName, e ? e->gameAttributes_ : nullptr, callback);
}

void Script::saveAttributes(const std::string& slotName, const rt::MapPtr& attributes, const rt::Value& callback) {
  const Engine* e = Engine::engine;
  writeAttributes(slotName, attributes, callback, e && attributes && attributes == e->gameAttributes_);
}

void Script::saveGameFrom(const std::string& slotName, const rt::MapPtr& contents, const rt::Value& callback) {
  writeAttributes(slotName, contents, callback, true);
}

void Script::loadAttributes(const std::string& slotName, const rt::MapPtr& attributes, const rt::Value& callback) {
  auto slot = open(slotName);
  if (!slot) {
    tell(callback, false);
    return;
  }
  // A slot that failed its checks must not become the backup at the next save.
  if (attributes && !copyChecked(*slot, *attributes, declarations())) SharedObject::distrust(slotName);
  if (attributes && !slot->sourcePath().empty()) checkedFiles().insert(slot->sourcePath());
  // A slot whose file was unreadable was set aside; the game learns it through the callback.
  tell(callback, !slot->damaged());
}

void Script::saveData(const std::string& slotName, const std::string& field, const rt::Value& value,
                      const rt::Value& callback) {
  std::shared_ptr<SharedObject> slot;
  try {
    slot = SharedObject::getLocal(slotName);
  } catch (const SharedObjectError& e) {
    traceFlushError(e.what());
    tell(callback, false);
    return;
  }
  checkFileBeforeSave(slotName, *slot);
  checkSlotFields(*slot);
  const GameAttributeDeclaration* d = declarationOf(declarations(), rt::Value(field));
  slot->data->set(rt::Value(field), d ? savedValue(slot->name(), *d, value) : value);
  // The other fields are the file's own: a slot that failed its checks stays distrusted until a save of the game.
  flushSlot(*slot, callback, true);
}

rt::Value Script::loadData(const std::string& slotName, const std::string& field, const rt::Value& callback) {
  auto slot = open(slotName);
  rt::Value v = slot ? slot->data->get(rt::Value(field)) : rt::Value();
  tell(callback, slot && !slot->damaged());
  return v;
}

bool Script::checkData(const std::string& slotName, const std::string& field) {
  auto slot = open(slotName);
  return slot && !slot->data->get(rt::Value(field)).isNull();
}

}  // namespace orlinth
