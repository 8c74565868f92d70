/*
 * Runs one actor's text label through creation, text, wrapping, font and removal, reaching it
 * through the actor value that Labels keeps it in. The steps share one actor and build on each
 * other: the wrapping checks count the rows of the text set before them, and the last step fills
 * the emptied value with a number.
 */
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "app/Labels.h"
#include "orlinth/graphics/fonts/Label.h"
#include "orlinth/models/Font.h"
#include "runtime/ScriptError.h"

using actortest::ActorWorld;
using app::Labels;

TEST(ActorLabels, CreateSetAndDestroyThroughTheActorValue) {
  ActorWorld w(true);
  auto actor = w.place(w.addType(1, "Talker", 3, 0), 1, 50, 50);
  orlinth::Engine::SCALE = 2;

  Labels::destroy(actor.get());
  EXPECT_TRUE(actor->drawActor) << "destroy without a label leaves the drawing on";
  Labels::setText(actor.get(), "ignored");
  Labels::create(nullptr);

  Labels::create(actor.get());
  auto label = Labels::labelOf(actor.get());
  ASSERT_TRUE(label);
  EXPECT_EQ(actor->label, label);
  EXPECT_FALSE(actor->drawActor);
  EXPECT_EQ(label->parent(), actor->view.get());
  EXPECT_EQ(label->get_fontScale(), 3.0);
  EXPECT_FALSE(label->get_useColor());
  EXPECT_FALSE(label->get_fixedWidth());

  // The literal holds a backslash and an n, two characters, which setText turns into one line
  // break.
  Labels::setText(actor.get(), "SCORE\\n12");
  EXPECT_EQ(label->get_text(), "SCORE\n12");
  EXPECT_EQ(label->rows(), (std::vector<std::string>{"SCORE"})) << "one row until wrapping is on";
  // The width is multiplied by SCALE: 100 * 2 = 200. A width of 0 gives 1, not an empty field.
  Labels::enableTextWrap(actor.get(), 100);
  EXPECT_EQ(label->fieldWidth(), 200);
  EXPECT_EQ(label->rows().size(), 2u);
  Labels::enableTextWrap(actor.get(), 0);
  EXPECT_EQ(label->fieldWidth(), 1);
  Labels::setAlignment(actor.get(), orlinth::TextAlign::RIGHT);
  EXPECT_EQ(label->get_alignment(), orlinth::TextAlign::RIGHT);

  orlinth::Font font(-2, 0, "", true);  // any loaded font resource
  Labels::setFont(actor.get(), font);
  EXPECT_EQ(label->get_fontScale(), 1.0);
  EXPECT_EQ(label->get_font(), font.font);

  Labels::destroy(actor.get());
  EXPECT_TRUE(actor->drawActor);
  EXPECT_EQ(label->parent(), nullptr);
  EXPECT_FALSE(Labels::labelOf(actor.get()));

  // 7 is no label, so setText throws here, though it ignores an actor without one.
  actor->setActorValue(Labels::LABEL, rt::Value(7));
  EXPECT_THROW(Labels::setText(actor.get(), "x"), rt::ScriptError) << "any other value is a cast error";
}
