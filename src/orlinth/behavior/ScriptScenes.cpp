// The scene, layer, background, camera, screen and input operations of the script API.
#include "orlinth/behavior/ScriptScenes.h"

#include <cmath>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/graphics/transitions/MotionTransitions.h"
#include "orlinth/graphics/transitions/ShapeTransitions.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/background/ImageBackground.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "platform/Mouse.h"
#include "platform/display/BitmapData.h"
#include "platform/tween/Actuate.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// Operations that go through this test for null and then do nothing or answer a neutral value such
// as 0, empty text, null or -1.
Engine* game() { return Engine::engine; }

// The pointer is not owning: the engine holds the scene, so use it within the current call and do
// not keep it.
Scene* currentScene() {
  Engine* e = game();
  return e && e->scene ? e->scene.get() : nullptr;
}

// Finds layers of either kind, tile or background. Callers that need one kind cast the result, and
// most of them treat a failed cast like a missing layer.
std::shared_ptr<RegularLayer> layerAt(int refType, const std::string& ref) {
  Engine* e = game();
  return e ? e->getLayer(refType, ref) : nullptr;
}

// Both drawing targets of the context.
void drawInto(platform::Graphics* graphics, std::shared_ptr<platform::Sprite> canvas) {
  // Both targets are set together so that they belong to the same layer, and null is stored as it
  // comes. graphics is a raw pointer and keeps nothing alive, so its sprite must outlive its use
  // as the target.
  Engine* e = game();
  if (!e || !e->g) return;
  e->g->graphics = graphics;
  e->g->canvas = std::move(canvas);
}

// The tile-and-actor layer of a found layer; "Invalid Cast" for a background layer.
std::shared_ptr<Layer> drawableLayer(const std::shared_ptr<RegularLayer>& layer) {
  // A layer that was not found passes through as null, which callers ignore; only a layer of the
  // wrong kind raises the error.
  if (!layer) return nullptr;
  auto tiles = std::dynamic_pointer_cast<Layer>(layer);
  if (!tiles) throw rt::ScriptError("Invalid Cast");
  return tiles;
}

}  // namespace

// ---- scenes ----

std::shared_ptr<Scene> ScriptScenes::getScene() {
  Engine* e = game();
  return e ? e->scene : nullptr;
}

// 0 is also the answer without a scene, so a 0 does not prove that a scene is running.
int ScriptScenes::getCurrentScene() {
  Scene* s = currentScene();
  return s ? s->ID : 0;
}

std::string ScriptScenes::getCurrentSceneName() {
  Scene* s = currentScene();
  return s ? s->name : std::string();
}

// Compares every scene's name in the order of the table and takes the first match. An unknown name
// gives 0, so passing the result straight to switchScene would then ask for scene 0.
int ScriptScenes::getIDForScene(const std::string& name) {
  for (const auto& [id, scene] : GameModel::get().scenes)
    if (scene && scene->name == name) return scene->ID;
  return 0;
}

int ScriptScenes::getSceneWidth() {
  Scene* s = currentScene();
  return s ? s->sceneWidth : 0;
}
int ScriptScenes::getSceneHeight() {
  Scene* s = currentScene();
  return s ? s->sceneHeight : 0;
}
// Like the scene sizes, this is 0 while there is no scene; a caller that divides by it has to
// check first.
int ScriptScenes::getTileWidth() {
  Scene* s = currentScene();
  return s ? s->tileWidth : 0;
}
int ScriptScenes::getTileHeight() {
  Scene* s = currentScene();
  return s ? s->tileHeight : 0;
}

void ScriptScenes::switchScene(int sceneID, const std::shared_ptr<Transition>& leave,
                               const std::shared_ptr<Transition>& enter) {
  if (Engine* e = game()) e->switchScene(sceneID, leave, enter);
}

void ScriptScenes::reloadCurrentScene(const std::shared_ptr<Transition>& leave,
                                      const std::shared_ptr<Transition>& enter) {
  // Without a current scene there is no ID to reload, so nothing is requested; going through
  // getCurrentScene instead would turn that case into scene 0.
  if (Scene* s = currentScene()) switchScene(s->ID, leave, enter);
}

bool ScriptScenes::isTransitioning() {
  Engine* e = game();
  return e && e->isTransitioning();
}

// ---- transitions ----

using TransitionPtr = std::shared_ptr<Transition>;

// The create functions only build a transition. The caller hands it to switchScene or
// reloadCurrentScene, as the leaving or the entering one.
TransitionPtr ScriptScenes::createFadeOut(double duration, uint32_t colour) {
  return std::make_shared<FadeOutTransition>(duration, colour);
}
TransitionPtr ScriptScenes::createFadeIn(double duration, uint32_t colour) {
  return std::make_shared<FadeInTransition>(duration, colour);
}
TransitionPtr ScriptScenes::createCrossfadeTransition(double duration) {
  Engine* e = game();
  // The root is read now, at creation, and is null without an engine.
  return std::make_shared<CrossfadeTransition>(e ? e->root : nullptr, duration);
}
TransitionPtr ScriptScenes::createSlideTransition(double duration, const std::string& direction) {
  Engine* e = game();
  // The master sprite and colour layer are also read at creation. The direction is passed on as
  // given; the four functions below supply the SlideTransition constants for it.
  return std::make_shared<SlideTransition>(e ? e->master : nullptr, e ? e->colorLayer : nullptr, duration,
                                           direction);
}
TransitionPtr ScriptScenes::createSlideUpTransition(double duration) {
  return createSlideTransition(duration, SlideTransition::SLIDE_UP);
}
TransitionPtr ScriptScenes::createSlideDownTransition(double duration) {
  return createSlideTransition(duration, SlideTransition::SLIDE_DOWN);
}
TransitionPtr ScriptScenes::createSlideLeftTransition(double duration) {
  return createSlideTransition(duration, SlideTransition::SLIDE_LEFT);
}
TransitionPtr ScriptScenes::createSlideRightTransition(double duration) {
  return createSlideTransition(duration, SlideTransition::SLIDE_RIGHT);
}
// The colour is ignored. The parameter stays so that the function has the same signature as the
// other coloured ones and fits the table in addTransitionStatics.
TransitionPtr ScriptScenes::createPixelizeOut(double duration, uint32_t) {
  // createPixelizeIn passes the same two numbers in reverse, so a leaving and an entering
  // transition mirror each other; change both together.
  return std::make_shared<PixelizeTransition>(duration, 1, 15);
}
TransitionPtr ScriptScenes::createPixelizeIn(double duration, uint32_t) {
  return std::make_shared<PixelizeTransition>(duration, 15, 1);
}
TransitionPtr ScriptScenes::createBubblesOut(double duration, uint32_t colour) {
  // The 50 is repeated in createBubblesIn, as the 10 of the blinds is in both of theirs. A leaving
  // and entering pair matches only while the two copies agree.
  return std::make_shared<BubblesTransition>(Transition::OUT, duration, 50, colour);
}
TransitionPtr ScriptScenes::createBubblesIn(double duration, uint32_t colour) {
  return std::make_shared<BubblesTransition>(Transition::IN, duration, 50, colour);
}
TransitionPtr ScriptScenes::createBlindsOut(double duration, uint32_t colour) {
  return std::make_shared<BlindsTransition>(Transition::OUT, duration, 10, colour);
}
TransitionPtr ScriptScenes::createBlindsIn(double duration, uint32_t colour) {
  return std::make_shared<BlindsTransition>(Transition::IN, duration, 10, colour);
}
TransitionPtr ScriptScenes::createRectangleOut(double duration, uint32_t colour) {
  return std::make_shared<RectangleTransition>(Transition::OUT, duration, colour);
}
TransitionPtr ScriptScenes::createRectangleIn(double duration, uint32_t colour) {
  return std::make_shared<RectangleTransition>(Transition::IN, duration, colour);
}
TransitionPtr ScriptScenes::createCircleOut(double duration, uint32_t colour) {
  return std::make_shared<CircleTransition>(Transition::OUT, duration, colour);
}
TransitionPtr ScriptScenes::createCircleIn(double duration, uint32_t colour) {
  return std::make_shared<CircleTransition>(Transition::IN, duration, colour);
}

// ---- layers and drawing ----

std::shared_ptr<RegularLayer> ScriptScenes::getLayer(int refType, const std::string& ref) {
  return layerAt(refType, ref);
}

// Without an engine the three layer queries answer -1, not the 0 that the scene queries use.
int ScriptScenes::getTopLayer() {
  Engine* e = game();
  return e ? e->getTopLayer() : -1;
}
int ScriptScenes::getMiddleLayer() {
  Engine* e = game();
  return e ? e->getMiddleLayer() : -1;
}
int ScriptScenes::getBottomLayer() {
  Engine* e = game();
  return e ? e->getBottomLayer() : -1;
}

void ScriptScenes::showTileLayer(int refType, const std::string& ref) {
  // Sets full opacity and does not bring back an earlier value: a layer at 0.4 that is hidden and
  // shown again ends at 1. There is no cast, so background layers are affected too.
  if (auto layer = layerAt(refType, ref)) layer->setAlpha(1);
}

void ScriptScenes::hideTileLayer(int refType, const std::string& ref) {
  // The layer stays in the scene and can still be found by reference; only its alpha changes.
  if (auto layer = layerAt(refType, ref)) layer->setAlpha(0);
}

double ScriptScenes::getTileLayerOpacity(int refType, const std::string& ref) {
  auto layer = layerAt(refType, ref);
  // Converts to percent: an alpha of 0.25 is answered as 25. A missing layer gives 0, the same as
  // a hidden one.
  return layer ? layer->alpha() * 100 : 0;
}

void ScriptScenes::fadeTileLayerTo(int refType, const std::string& ref, double alpha, double duration,
                                   const platform::tween::Easing& easing) {
  auto layer = layerAt(refType, ref);
  if (!layer) return;
  // alpha is the target on the 0 to 1 scale that showTileLayer uses, not the percent that
  // getTileLayerOpacity answers, so a value read there must be divided by 100 first.
  platform::tween::Actuate::tween(layer.get(), duration, {{"alpha", alpha}}).ease(easing);
}

void ScriptScenes::setBlendModeForLayer(int refType, const std::string& ref, platform::BlendMode blendMode) {
  // A background layer fails the cast and is ignored like a missing layer, and so is a layer
  // without tiles.
  auto layer = std::dynamic_pointer_cast<Layer>(layerAt(refType, ref));
  if (!layer || !layer->tiles) return;
  layer->tiles->blendName = std::string(platform::blendModeName(blendMode));
  // Draws at once with the new blend name, which therefore has to be set first. The position is
  // the camera's times the layer's scroll factor, cut to a whole number: camera -101 with factor
  // 0.5 gives -50.
  layer->tiles->draw(static_cast<int>(Engine::cameraX * layer->scrollFactorX),
                     static_cast<int>(Engine::cameraY * layer->scrollFactorY));
}

void ScriptScenes::transitionToLayer(const std::shared_ptr<Layer>& layer) {
  // A null layer leaves the current drawing target in place, whereas a layer without an overlay
  // sets the graphics target to null.
  if (!layer) return;
  drawInto(layer->overlay ? &layer->overlay->graphics() : nullptr, layer->bitmapOverlay);
}

void ScriptScenes::setDrawingLayer(int refType, const std::string& ref) {
  // An unknown reference leaves the target unchanged, and a background layer raises "Invalid Cast"
  // from drawableLayer.
  if (auto layer = drawableLayer(layerAt(refType, ref))) transitionToLayer(layer);
}

void ScriptScenes::setDrawingLayerToActorLayer(const std::shared_ptr<Actor>& actor) {
  Engine* e = game();
  if (!actor || !e || !e->tables.layers) return;
  // The actor knows its layer by ID, so the layer comes straight from the engine's table and not
  // through getLayer.
  if (auto layer = drawableLayer(e->tables.layers->get(actor->layerID))) transitionToLayer(layer);
}

void ScriptScenes::setDrawingLayerToSceneLayer() {
  Engine* e = game();
  if (!e) return;
  // The scene layer is the engine's transition sprite with its bitmap counterpart, not an entry of
  // the layer table, so no lookup or cast is needed.
  drawInto(e->transitionLayer ? &e->transitionLayer->graphics() : nullptr, e->transitionBitmapLayer);
}

// ---- backgrounds ----

void ScriptScenes::setColorBackground(int colour, int colour2) {
  Engine* e = game();
  if (!e || !e->colorLayer) return;
  // The clearing comes before the colour test so that TRANSPARENT still wipes the old background;
  // the function then stops and sets no new one.
  e->colorLayer->graphics().clear();
  if (colour == ColorBackground::TRANSPARENT) return;
  // TRANSPARENT as the second colour means there is none, which selects a plain colour over a
  // gradient.
  if (colour2 == ColorBackground::TRANSPARENT) e->setColorBackground(std::make_shared<ColorBackground>(colour));
  else e->setColorBackground(std::make_shared<GradientBackground>(colour, colour2));
}

void ScriptScenes::setScrollSpeedForBackground(int refType, const std::string& ref, double xSpeed,
                                               double ySpeed) {
  Engine* e = game();
  if (!e) return;
  // Type 0 with the reference "-1" stands for all background layers at once and is not looked up
  // as a layer.
  if (refType == 0 && ref == "-1") {
    // Walks a copy of the list, so the loop stays valid even if the engine's own list changes
    // during a call.
    for (const auto& layer : std::vector(e->tables.backgroundLayers))
      if (layer) layer->setScrollSpeed(xSpeed, ySpeed);
    return;
  }
  if (auto layer = std::dynamic_pointer_cast<BackgroundLayer>(layerAt(refType, ref)))
    layer->setScrollSpeed(xSpeed, ySpeed);
}

void ScriptScenes::setScrollFactorForLayer(int refType, const std::string& ref, double xFactor, double yFactor) {
  auto layer = layerAt(refType, ref);
  // The two kinds keep their factors differently: a background layer has a setter, while a tile
  // layer's fields are written directly. The factor multiplies the camera position, so 0 holds a
  // tile layer still and 1 moves it with the camera. A missing layer fails both casts.
  if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
    background->setScrollFactor(xFactor, yFactor);
  } else if (auto tiles = std::dynamic_pointer_cast<Layer>(layer)) {
    tiles->scrollFactorX = xFactor;
    tiles->scrollFactorY = yFactor;
  }
}

void ScriptScenes::changeBackground(int refType, const std::string& ref, const std::string& backgroundName) {
  std::shared_ptr<ImageBackground> match;
  for (auto& background : Data::get().getResourcesOfType<ImageBackground>())
    if (background->name == backgroundName) match = background;  // the last of that name wins
  // An unknown name is ignored without a trace, unlike in addBackground, and the layer keeps its
  // picture.
  if (!match) return;
  if (auto layer = std::dynamic_pointer_cast<BackgroundLayer>(layerAt(refType, ref))) layer->reload(match->ID);
}

void ScriptScenes::changeBackgroundImage(int refType, const std::string& ref,
                                         const std::shared_ptr<platform::BitmapData>& image) {
  // A null image is ignored, so the layer keeps what it shows.
  if (!image) return;
  if (auto layer = std::dynamic_pointer_cast<BackgroundLayer>(layerAt(refType, ref))) layer->setImage(image);
}

void ScriptScenes::addBackground(const std::string& backgroundName, const std::string& layerName, int order) {
  Engine* e = game();
  if (!e) return;
  // The lookup comes before a layer ID is requested, so an unknown name leaves the engine
  // untouched and is only traced.
  ResourcePtr resource = Data::get().getResourceByName(backgroundName);
  if (!resource) {
    rt::trace("Background " + backgroundName + " does not exist");
    return;
  }
  auto layer = std::make_shared<BackgroundLayer>(e->getNextLayerID(), layerName, order, 0, 0, 1.0,
                                                 platform::BlendMode::NORMAL, resource->ID, false);
  // Loaded before it is inserted, so the layer already has its picture when it joins the scene.
  // order is given to the layer and to insertLayer alike.
  layer->load();
  e->insertLayer(layer, order);
}

void ScriptScenes::addBackgroundFromImage(const std::shared_ptr<platform::BitmapData>& image, bool smoothing,
                                          const std::string& layerName, int order) {
  Engine* e = game();
  if (!e) return;
  // There is no resource behind a picture made at run time, hence the resource ID -1; loadFromImg
  // supplies the picture that load would otherwise fetch.
  auto layer = std::make_shared<BackgroundLayer>(e->getNextLayerID(), layerName, order, 0, 0, 1.0,
                                                 platform::BlendMode::NORMAL, -1, false);
  layer->loadFromImg(image, smoothing);
  e->insertLayer(layer, order);
}

void ScriptScenes::removeBackground(int refType, const std::string& ref) {
  Engine* e = game();
  if (!e) return;
  // Only background layers can be removed here; a reference to a tile layer fails the cast and
  // changes nothing.
  if (auto layer = std::dynamic_pointer_cast<BackgroundLayer>(layerAt(refType, ref))) e->removeLayer(layer);
}

// ---- camera and screen ----

std::shared_ptr<Actor> ScriptScenes::getCamera() {
  Engine* e = game();
  return e ? e->camera : nullptr;
}

// The camera offset is negative once the view has moved right or down, hence the absolute value,
// and it is in scaled pixels. With cameraX -200 and SCALE 2 the screen's left edge is at 100.
double ScriptScenes::getScreenX() { return std::abs(Engine::cameraX / Engine::SCALE); }
double ScriptScenes::getScreenY() { return std::abs(Engine::cameraY / Engine::SCALE); }
// Half the screen plus the left edge: a width of 640 with the edge at 100 gives 420. The width is
// not divided by SCALE, as it is added to an unscaled coordinate.
double ScriptScenes::getScreenXCenter() { return Engine::screenWidth * 0.5 + getScreenX(); }
double ScriptScenes::getScreenYCenter() { return Engine::screenHeight * 0.5 + getScreenY(); }
int ScriptScenes::getScreenWidth() { return Engine::screenWidth; }
int ScriptScenes::getScreenHeight() { return Engine::screenHeight; }
// The stage is separate from the engine's screen size. Its size is answered without dividing by
// SCALE, and is 0 while there is no stage.
int ScriptScenes::getStageWidth() { return Engine::stage ? Engine::stage->stageWidth() : 0; }
int ScriptScenes::getStageHeight() { return Engine::stage ? Engine::stage->stageHeight() : 0; }

void ScriptScenes::startShakingScreen(double intensity, double duration) {
  if (Engine* e = game()) e->shakeScreen(intensity, duration);
}

void ScriptScenes::stopShakingScreen() {
  if (Engine* e = game()) e->stopShakingScreen();
}

void ScriptScenes::setOffscreenTolerance(double top, double left, double bottom, double right) {
  // Drops the fraction toward zero, so 10.9 becomes 10 and -10.9 becomes -10. NaN and infinity
  // become 0, because casting them to int is undefined.
  auto whole = [](double v) { return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0; };
  Engine::paddingTop = whole(top);
  Engine::paddingLeft = whole(left);
  Engine::paddingBottom = whole(bottom);
  Engine::paddingRight = whole(right);
}

// ---- keyboard and mouse ----

bool ScriptScenes::isKeyDown(const std::string& control) { return Input::check(control); }
bool ScriptScenes::isKeyPressed(const std::string& control) { return Input::pressed(control); }
bool ScriptScenes::isKeyReleased(const std::string& control) { return Input::released(control); }
// Ctrl and Shift are asked for as controls of the engine's own, through the same check as
// isKeyDown.
bool ScriptScenes::isCtrlDown() { return Input::check(Engine::INTERNAL_CTRL); }
bool ScriptScenes::isShiftDown() { return Input::check(Engine::INTERNAL_SHIFT); }
void ScriptScenes::simulateKeyPress(const std::string& control) { Input::simulateKeyPress(control); }
void ScriptScenes::simulateKeyRelease(const std::string& control) { Input::simulateKeyRelease(control); }
bool ScriptScenes::isMouseDown() { return Input::mouseDown; }
bool ScriptScenes::isMousePressed() { return Input::mousePressed; }
bool ScriptScenes::isMouseReleased() { return Input::mouseReleased; }
// Input holds the mouse in scaled pixels; dividing gives the position on the unscaled screen,
// without the camera.
double ScriptScenes::getMouseX() { return Input::mouseX / Engine::SCALE; }
double ScriptScenes::getMouseY() { return Input::mouseY / Engine::SCALE; }
// Subtracting the negative camera offset adds the scroll: mouse 300, cameraX -200 and SCALE 2 give
// 250, which is getMouseX (150) plus getScreenX (100). The division comes last because both
// numbers are scaled.
double ScriptScenes::getMouseWorldX() { return (Input::mouseX - Engine::cameraX) / Engine::SCALE; }
double ScriptScenes::getMouseWorldY() { return (Input::mouseY - Engine::cameraY) / Engine::SCALE; }
// The pressed and released positions are answered as Script stores them, with no scaling or camera
// offset applied here.
double ScriptScenes::getMousePressedX() { return Script::mpx; }
double ScriptScenes::getMousePressedY() { return Script::mpy; }
double ScriptScenes::getMouseReleasedX() { return Script::mrx; }
double ScriptScenes::getMouseReleasedY() { return Script::mry; }
void ScriptScenes::showCursor() { platform::Mouse::show(); }
void ScriptScenes::hideCursor() { platform::Mouse::hide(); }

// ---- by name ----

namespace {
// Accepts an easing's name. Null, other kinds of value and unknown names all fall back to linear,
// so a misspelt name still fades. It returns a reference, so whatever is returned must outlive the
// call.
const platform::tween::Easing& easingOf(const rt::Value& v) {
  if (v.isText())
    if (const platform::tween::Easing* e = platform::tween::Easing::find(v.text())) return *e;
  return platform::tween::Linear::easeNone;
}
// The value is turned into text first, and a name that is not known gives NORMAL instead of an
// error.
platform::BlendMode blendOf(const rt::Value& v) {
  return platform::blendModeFromName(v.toString()).value_or(platform::BlendMode::NORMAL);
}
}  // namespace

namespace {

// By name, a missing duration is 0 and a missing colour opaque black.
double durationOf(const rt::Value& v) { return v.isNull() ? 0.0 : v.toFloat(); }
// The cast keeps the bits, so a colour that arrives as a negative int still works: -1 becomes
// 0xFFFFFFFF.
uint32_t colourOf(const rt::Value& v) {
  return v.isNull() ? Transition::DEFAULT_COLOR : static_cast<uint32_t>(v.toInt());
}

// Factories with the same signature share one wrapper, so a new one only needs a row in the
// matching table. Function pointers carry no default arguments, which is why durationOf and
// colourOf fill in what is missing.
void addTransitionStatics(StaticTable& t) {
  using Coloured = TransitionPtr (*)(double, uint32_t);
  using Plain = TransitionPtr (*)(double);
  const std::pair<const char*, Coloured> coloured[] = {
      {"createFadeOut", &ScriptScenes::createFadeOut},         {"createFadeIn", &ScriptScenes::createFadeIn},
      {"createPixelizeOut", &ScriptScenes::createPixelizeOut}, {"createPixelizeIn", &ScriptScenes::createPixelizeIn},
      {"createBubblesOut", &ScriptScenes::createBubblesOut},   {"createBubblesIn", &ScriptScenes::createBubblesIn},
      {"createBlindsOut", &ScriptScenes::createBlindsOut},     {"createBlindsIn", &ScriptScenes::createBlindsIn},
      {"createRectangleOut", &ScriptScenes::createRectangleOut},
      {"createRectangleIn", &ScriptScenes::createRectangleIn},
      {"createCircleOut", &ScriptScenes::createCircleOut},     {"createCircleIn", &ScriptScenes::createCircleIn},
  };
  // The wrapper copies the function pointer, because the table is a local array that is gone once
  // this function returns.
  for (const auto& [name, make] : coloured)
    addStatic(t, name, rt::fn([make](rt::Value d, rt::Value c) { return make(durationOf(d), colourOf(c)); }));
  const std::pair<const char*, Plain> plain[] = {
      {"createCrossfadeTransition", &ScriptScenes::createCrossfadeTransition},
      {"createSlideUpTransition", &ScriptScenes::createSlideUpTransition},
      {"createSlideDownTransition", &ScriptScenes::createSlideDownTransition},
      {"createSlideLeftTransition", &ScriptScenes::createSlideLeftTransition},
      {"createSlideRightTransition", &ScriptScenes::createSlideRightTransition},
  };
  for (const auto& [name, make] : plain)
    addStatic(t, name, rt::fn([make](rt::Value d) { return make(durationOf(d)); }));
  // Takes a direction as well, so it fits neither table and gets its own wrapper.
  addStatic(t, "createSlideTransition", rt::fn([](rt::Value d, std::string direction) {
              return ScriptScenes::createSlideTransition(durationOf(d), direction);
            }));
}

}  // namespace

// Binds each operation to the name scripts call it by, so a string here must stay as it is even if
// its C++ function is renamed. The wrapper's parameter types decide how arguments are converted;
// rt::Value is used where a null needs a default or a value needs its own lookup.
void ScriptScenes::addStatics(StaticTable& t) {
  using TransitionPtr = std::shared_ptr<Transition>;
  using Image = std::shared_ptr<platform::BitmapData>;
  addStatic(t, "getScene", rt::fn([]() { return getScene(); }));
  addStatic(t, "getCurrentScene", rt::fn([]() { return getCurrentScene(); }));
  addStatic(t, "getCurrentSceneName", rt::fn([]() { return getCurrentSceneName(); }));
  addStatic(t, "getIDForScene", rt::fn([](std::string n) { return getIDForScene(n); }));
  addStatic(t, "getSceneWidth", rt::fn([]() { return getSceneWidth(); }));
  addStatic(t, "getSceneHeight", rt::fn([]() { return getSceneHeight(); }));
  addStatic(t, "getTileWidth", rt::fn([]() { return getTileWidth(); }));
  addStatic(t, "getTileHeight", rt::fn([]() { return getTileHeight(); }));
  addStatic(t, "switchScene",
            rt::fn([](int id, TransitionPtr l, TransitionPtr e) { switchScene(id, l, e); }));
  addStatic(t, "reloadCurrentScene", rt::fn([](TransitionPtr l, TransitionPtr e) { reloadCurrentScene(l, e); }));
  addStatic(t, "isTransitioning", rt::fn([]() { return isTransitioning(); }));
  addTransitionStatics(t);
  addStatic(t, "getLayer", rt::fn([](int type, std::string ref) { return getLayer(type, ref); }));
  addStatic(t, "getTopLayer", rt::fn([]() { return getTopLayer(); }));
  addStatic(t, "getMiddleLayer", rt::fn([]() { return getMiddleLayer(); }));
  addStatic(t, "getBottomLayer", rt::fn([]() { return getBottomLayer(); }));
  addStatic(t, "showTileLayer", rt::fn([](int type, std::string ref) { showTileLayer(type, ref); }));
  addStatic(t, "hideTileLayer", rt::fn([](int type, std::string ref) { hideTileLayer(type, ref); }));
  addStatic(t, "getTileLayerOpacity",
            rt::fn([](int type, std::string ref) { return getTileLayerOpacity(type, ref); }));
  addStatic(t, "fadeTileLayerTo", rt::fn([](int type, std::string ref, double a, double d, rt::Value easing) {
              fadeTileLayerTo(type, ref, a, d, easingOf(easing));
            }));
  // Scripts pass the mode by name, and blendOf turns it into the enum value.
  addStatic(t, "setBlendModeForLayer", rt::fn([](int type, std::string ref, rt::Value mode) {
              setBlendModeForLayer(type, ref, blendOf(mode));
            }));
  // getLayer hands scripts the general layer type, so the cast happens here. A background layer
  // becomes null and leaves the drawing target alone, where setDrawingLayer would raise "Invalid
  // Cast".
  addStatic(t, "transitionToLayer",
            rt::fn([](std::shared_ptr<RegularLayer> l) { transitionToLayer(std::dynamic_pointer_cast<Layer>(l)); }));
  addStatic(t, "setDrawingLayer", rt::fn([](int type, std::string ref) { setDrawingLayer(type, ref); }));
  addStatic(t, "setDrawingLayerToActorLayer", rt::fn([](ActorPtr a) { setDrawingLayerToActorLayer(a); }));
  addStatic(t, "setDrawingLayerToSceneLayer", rt::fn([]() { setDrawingLayerToSceneLayer(); }));
  // A missing second colour becomes TRANSPARENT, which setColorBackground takes as a request for a
  // plain colour.
  addStatic(t, "setColorBackground", rt::fn([](int c, rt::Value c2) {
              setColorBackground(c, c2.isNull() ? ColorBackground::TRANSPARENT : c2.toInt());
            }));
  addStatic(t, "setScrollSpeedForBackground", rt::fn([](int type, std::string ref, double x, double y) {
              setScrollSpeedForBackground(type, ref, x, y);
            }));
  addStatic(t, "setScrollFactorForLayer", rt::fn([](int type, std::string ref, double x, double y) {
              setScrollFactorForLayer(type, ref, x, y);
            }));
  addStatic(t, "changeBackground", rt::fn([](int type, std::string ref, std::string name) {
              changeBackground(type, ref, name);
            }));
  addStatic(t, "changeBackgroundImage", rt::fn([](int type, std::string ref, Image image) {
              changeBackgroundImage(type, ref, image);
            }));
  addStatic(t, "addBackground",
            rt::fn([](std::string name, std::string layer, int order) { addBackground(name, layer, order); }));
  addStatic(t, "addBackgroundFromImage", rt::fn([](Image image, bool smooth, std::string layer, int order) {
              addBackgroundFromImage(image, smooth, layer, order);
            }));
  addStatic(t, "removeBackground", rt::fn([](int type, std::string ref) { removeBackground(type, ref); }));
  addStatic(t, "getCamera", rt::fn([]() { return getCamera(); }));
  addStatic(t, "getScreenX", rt::fn([]() { return getScreenX(); }));
  addStatic(t, "getScreenY", rt::fn([]() { return getScreenY(); }));
  addStatic(t, "getScreenXCenter", rt::fn([]() { return getScreenXCenter(); }));
  addStatic(t, "getScreenYCenter", rt::fn([]() { return getScreenYCenter(); }));
  addStatic(t, "getScreenWidth", rt::fn([]() { return getScreenWidth(); }));
  addStatic(t, "getScreenHeight", rt::fn([]() { return getScreenHeight(); }));
  addStatic(t, "getStageWidth", rt::fn([]() { return getStageWidth(); }));
  addStatic(t, "getStageHeight", rt::fn([]() { return getStageHeight(); }));
  // Each argument gets its default separately: a call with only an intensity still lasts 0.5. An
  // explicit 0 is not null and is passed on as 0.
  addStatic(t, "startShakingScreen", rt::fn([](rt::Value intensity, rt::Value duration) {
              startShakingScreen(intensity.isNull() ? 0.05 : intensity.toFloat(),
                                 duration.isNull() ? 0.5 : duration.toFloat());
            }));
  addStatic(t, "stopShakingScreen", rt::fn([]() { stopShakingScreen(); }));
  addStatic(t, "setOffscreenTolerance", rt::fn([](double top, double left, double bottom, double right) {
              setOffscreenTolerance(top, left, bottom, right);
            }));
  addStatic(t, "isKeyDown", rt::fn([](std::string c) { return isKeyDown(c); }));
  addStatic(t, "isKeyPressed", rt::fn([](std::string c) { return isKeyPressed(c); }));
  addStatic(t, "isKeyReleased", rt::fn([](std::string c) { return isKeyReleased(c); }));
  addStatic(t, "isCtrlDown", rt::fn([]() { return isCtrlDown(); }));
  addStatic(t, "isShiftDown", rt::fn([]() { return isShiftDown(); }));
  addStatic(t, "simulateKeyPress", rt::fn([](std::string c) { simulateKeyPress(c); }));
  addStatic(t, "simulateKeyRelease", rt::fn([](std::string c) { simulateKeyRelease(c); }));
  // The input state is registered as functions and not as values, so a script reads it as it is at
  // the moment of each call.
  addStatic(t, "isMouseDown", rt::fn([]() { return isMouseDown(); }));
  addStatic(t, "isMousePressed", rt::fn([]() { return isMousePressed(); }));
  addStatic(t, "isMouseReleased", rt::fn([]() { return isMouseReleased(); }));
  addStatic(t, "getMouseX", rt::fn([]() { return getMouseX(); }));
  addStatic(t, "getMouseY", rt::fn([]() { return getMouseY(); }));
  addStatic(t, "getMouseWorldX", rt::fn([]() { return getMouseWorldX(); }));
  addStatic(t, "getMouseWorldY", rt::fn([]() { return getMouseWorldY(); }));
  addStatic(t, "getMousePressedX", rt::fn([]() { return getMousePressedX(); }));
  addStatic(t, "getMousePressedY", rt::fn([]() { return getMousePressedY(); }));
  addStatic(t, "getMouseReleasedX", rt::fn([]() { return getMouseReleasedX(); }));
  addStatic(t, "getMouseReleasedY", rt::fn([]() { return getMouseReleasedY(); }));
  addStatic(t, "showCursor", rt::fn([]() { showCursor(); }));
  addStatic(t, "hideCursor", rt::fn([]() { hideCursor(); }));
}

}  // namespace orlinth
