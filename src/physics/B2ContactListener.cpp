#include "physics/B2ContactListener.h"

#include <cassert>

namespace physics {

B2ContactListener B2ContactListener::b2_defaultListener;

int B2ContactListener::takeKey() {
  // Keys cycle through 0 .. MAX_KEY; a key still held by a live contact is passed over, so that no two live
  // contacts share one (unless every key is held, which leaves the counter's key shared).
  for (int tries = 0; tries <= MAX_KEY; ++tries) {
    int key;
    if (KEY_LOCK <= MAX_KEY) {
      key = KEY_LOCK;
      KEY_LOCK = key + 1;
    } else {
      key = 0;
      KEY_LOCK = 1;
    }
    if (inUse_[key] == 0) return key;
  }
  return KEY_LOCK > MAX_KEY ? 0 : KEY_LOCK;
}

int B2ContactListener::keyOf(const b2Contact* contact) const {
  auto it = keys_.find(contact);
  return it == keys_.end() ? -1 : it->second;
}

void B2ContactListener::keep(std::exception_ptr error) {
  if (!pending_) pending_ = std::move(error);
}

void B2ContactListener::rethrowPending() {
  if (!pending_) return;
  std::exception_ptr error = std::move(pending_);
  pending_ = nullptr;
  std::rethrow_exception(error);
}

void B2ContactListener::BeginContact(b2Contact* contact) {
  int key = -1;
  try {
    if (keys_.count(contact)) return;
    key = takeKey();
    keys_[contact] = key;
    ++inUse_[key];
    if (handler) handler->contactBegan(contact, key);
  } catch (...) {
    // A contact whose recording failed is undone and keeps no key, so that no half of it stays recorded and its
    // end (Box2D's, later) finds nothing.
    keep(std::current_exception());
    if (key >= 0 && keys_.erase(contact)) {
      --inUse_[key];
      try {
        if (handler) handler->contactEnded(contact, key);
      } catch (...) {
        keep(std::current_exception());
      }
    }
  }
}

void B2ContactListener::EndContact(b2Contact* contact) {
  try {
    auto it = keys_.find(contact);
    if (it == keys_.end()) return;
    const int key = it->second;
    keys_.erase(it);
    assert(inUse_[key] > 0);
    if (inUse_[key] > 0) --inUse_[key];
    if (handler) handler->contactEnded(contact, key);
  } catch (...) {
    keep(std::current_exception());
  }
}

}  // namespace physics
