/*
 * Gives an actor a text label and finds it again through the actor's own values. create builds the
 * Label, hangs it on the view and stores it last; the other operations fetch it with labelOf on
 * every call, so they have an effect only between create and destroy. The registration at the end
 * enters the operations by name, as function values that take shared pointers.
 */
#include "app/Labels.h"

#include "orlinth/Engine.h"
#include "orlinth/graphics/fonts/Label.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/ScriptError.h"

namespace app {

using orlinth::Actor;
using orlinth::Label;

std::shared_ptr<Label> Labels::labelOf(Actor* actor) {
  if (!actor) return nullptr;
  rt::Value v = actor->getActorValue(LABEL);
  if (v.isNull()) return nullptr;
  auto label = rt::Conv<std::shared_ptr<Label>>::from(v);
  // A value that is present but converts to no label is an error, unlike an absent one, which just
  // means there is nothing to do.
  if (!label) throw rt::ScriptError("The actor value \"label\" is not a label");
  return label;
}

void Labels::create(Actor* actor) {
  if (!actor) return;
  auto label = std::make_shared<Label>();
  label->set_multiLine(false);
  label->set_fixedWidth(false);
  label->set_fontScale(3.0);
  label->set_useColor(false);
  actor->disableActorDrawing();
  if (actor->view) actor->view->addChild(label);
  actor->label = label;
  const double w = actor->view ? actor->view->width() : 0, h = actor->view ? actor->view->height() : 0;
  // A view of 64 by 48 puts the label at (-32, -48); without a view both are 0.
  label->setX(-w * 0.5);  // the view measures in screen pixels
  label->setY(-h);
  actor->setActorValue(LABEL, rt::Conv<std::shared_ptr<Label>>::to(label));
}

void Labels::destroy(Actor* actor) {
  auto label = labelOf(actor);
  if (!label) return;
  actor->enableActorDrawing();
  if (actor->view) actor->view->removeChild(label.get());
  // labelOf reads a null value as "no label", so a second destroy returns early and does not
  // enable drawing again.
  actor->setActorValue(LABEL, rt::Value());
}

void Labels::setFont(Actor* actor, const orlinth::Font& font) {
  if (auto label = labelOf(actor)) {
    // Undoes the enlargement by 3 that create chose for the built-in font.
    label->set_fontScale(1.0);
    label->set_font(font.font);
  }
}

void Labels::setText(Actor* actor, const std::string& text) {
  if (auto label = labelOf(actor)) label->set_text(text);
}

void Labels::enableTextWrap(Actor* actor, int width) {
  if (auto label = labelOf(actor)) {
    label->set_multiLine(true);
    label->set_fixedWidth(true);
    // The fraction is dropped: width 101 at SCALE 1.5 gives 151.
    label->setWidth(static_cast<int>(width * orlinth::Engine::SCALE));
  }
}

void Labels::setAlignment(Actor* actor, int alignment) {
  if (auto label = labelOf(actor)) label->set_alignment(alignment);
}

RT_REGISTER {
  auto& meta = rt::Registry::instance().add(Labels::CLASS_NAME).meta();
  using A = std::shared_ptr<Actor>;
  meta["LABEL"] = rt::Value(Labels::LABEL);
  meta["create"] = rt::Value(rt::fn([](A a) { Labels::create(a.get()); }));
  meta["destroy"] = rt::Value(rt::fn([](A a) { Labels::destroy(a.get()); }));
  meta["setFont"] = rt::Value(rt::fn([](A a, std::shared_ptr<orlinth::Font> f) {
    // setFont takes a reference, so a null font has to be stopped before it is dereferenced.
    if (a && f) Labels::setFont(a.get(), *f);
  }));
  meta["setText"] = rt::Value(rt::fn([](A a, std::string t) { Labels::setText(a.get(), t); }));
  meta["enableTextWrap"] = rt::Value(rt::fn([](A a, int w) { Labels::enableTextWrap(a.get(), w); }));
  meta["setAlignment"] = rt::Value(rt::fn([](A a, int al) { Labels::setAlignment(a.get(), al); }));
}

}  // namespace app
