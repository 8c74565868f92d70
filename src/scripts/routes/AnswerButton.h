#pragma once
// What the events box's two answer buttons (actor types 658 and 656) share: their creation (deletable, the hover
// growth, the caption's font and animation by hover) and the answer a click sends for the open "Event Type".
#include <functional>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"

namespace scripts::routes {

enum class Answer { Zero, One };

// The message and how it goes: said to "JumpGate and Store", shouted to the scene, or the denied sound.
struct AnswerMessage {
  enum Kind { None, Say, Shout, Deny } kind = None;
  const char* message = nullptr;
};
// The message of a click on the answer while "Event Type" holds the value (unset: nothing).
AnswerMessage answerFor(Answer answer, const rt::Value& eventType);

// Registers the click, drawing, enter and leave listeners of an answer button on its actor. `caption` runs first in
// each drawn frame (the first answer's post-ejection caption); it may be empty.
void setUpAnswerButton(orlinth::Script& s, const orlinth::ActorPtr& actor, Answer answer,
                       std::function<void()> caption);

}  // namespace scripts::routes
