#pragma once
// ScriptScenes: the scene, layer, background, camera, screen and input operations of the script API (Script
// derives from it). A layer reference is the pair (refType, ref): refType 0, ref is the layer's id in decimal;
// any other refType, ref is its name. Sizes and positions are game pixels unless a name says otherwise.
#include <cstdint>
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptStatics.h"
#include "platform/display/BlendMode.h"
#include "platform/tween/Easing.h"

namespace platform {
class BitmapData;
}

namespace orlinth {

class Actor;
class Layer;
class RegularLayer;
class Scene;
class Transition;

class ScriptScenes {
public:
  // ---- scenes ----
  static std::shared_ptr<Scene> getScene();
  static int getCurrentScene();
  static std::string getCurrentSceneName();
  // The id of the first scene of exactly that name; 0 (also a scene's id) when none has it.
  static int getIDForScene(const std::string& name);
  static int getSceneWidth();
  static int getSceneHeight();
  static int getTileWidth();
  static int getTileHeight();
  // Ignored while a transition runs; null transitions leave at once and enter over 1 s.
  static void switchScene(int sceneID, const std::shared_ptr<Transition>& leave = nullptr,
                          const std::shared_ptr<Transition>& enter = nullptr);
  static void reloadCurrentScene(const std::shared_ptr<Transition>& leave = nullptr,
                                 const std::shared_ptr<Transition>& enter = nullptr);
  static bool isTransitioning();

  // ---- transitions: each call builds a new transition and changes nothing else ----
  // Colours are 0xAARRGGBB (opaque black when not given); durations in seconds.
  static std::shared_ptr<Transition> createFadeOut(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createFadeIn(double duration, uint32_t colour = 0xFF000000u);
  // Fades a picture of the whole screen, taken when it starts, over the new scene.
  static std::shared_ptr<Transition> createCrossfadeTransition(double duration);
  // direction: "up", "down", "left" or "right".
  static std::shared_ptr<Transition> createSlideTransition(double duration, const std::string& direction);
  static std::shared_ptr<Transition> createSlideUpTransition(double duration);
  static std::shared_ptr<Transition> createSlideDownTransition(double duration);
  static std::shared_ptr<Transition> createSlideLeftTransition(double duration);
  static std::shared_ptr<Transition> createSlideRightTransition(double duration);
  // Blocks grow from 1 to 15 pixels (out) or shrink from 15 to 1 (in); the colour is not used.
  static std::shared_ptr<Transition> createPixelizeOut(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createPixelizeIn(double duration, uint32_t colour = 0xFF000000u);
  // 50 bubbles.
  static std::shared_ptr<Transition> createBubblesOut(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createBubblesIn(double duration, uint32_t colour = 0xFF000000u);
  // 10 blinds.
  static std::shared_ptr<Transition> createBlindsOut(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createBlindsIn(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createRectangleOut(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createRectangleIn(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createCircleOut(double duration, uint32_t colour = 0xFF000000u);
  static std::shared_ptr<Transition> createCircleIn(double duration, uint32_t colour = 0xFF000000u);

  // ---- layers and drawing ----
  static std::shared_ptr<RegularLayer> getLayer(int refType, const std::string& ref);
  static int getTopLayer();
  static int getMiddleLayer();
  static int getBottomLayer();
  // Alpha 1 and 0; a reference that finds no layer changes nothing.
  static void showTileLayer(int refType, const std::string& ref);
  static void hideTileLayer(int refType, const std::string& ref);
  // The layer's alpha in percent (0 for no layer).
  static double getTileLayerOpacity(int refType, const std::string& ref);
  // Tweens the layer's alpha (0 to 1) over `duration` seconds (linear by default).
  static void fadeTileLayerTo(int refType, const std::string& ref, double alpha, double duration,
                              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  // The tiles of a tile-and-actor layer take the blend mode and are redrawn at once.
  static void setBlendModeForLayer(int refType, const std::string& ref, platform::BlendMode blendMode);
  // Scene drawing goes above the layer's actors from now on (until the next frame starts).
  static void transitionToLayer(const std::shared_ptr<Layer>& layer);
  // The text error "Invalid Cast" when the reference finds a background layer.
  static void setDrawingLayer(int refType, const std::string& ref);
  static void setDrawingLayerToActorLayer(const std::shared_ptr<Actor>& actor);
  static void setDrawingLayerToSceneLayer();

  // ---- backgrounds; colours 0xAARRGGBB, ColorBackground::TRANSPARENT (-2) for none ----
  // One colour: a solid background; two: a gradient from the first to the second.
  static void setColorBackground(int colour, int colour2 = -2);
  // (0, "-1") means every background layer of the scene.
  static void setScrollSpeedForBackground(int refType, const std::string& ref, double xSpeed, double ySpeed);
  static void setScrollFactorForLayer(int refType, const std::string& ref, double xFactor, double yFactor);
  // The background layer shows the image background of that name (the last of several of that name).
  static void changeBackground(int refType, const std::string& ref, const std::string& backgroundName);
  static void changeBackgroundImage(int refType, const std::string& ref,
                                    const std::shared_ptr<platform::BitmapData>& image);
  // A new background layer of the named background at the drawing order; an unknown name is traced.
  static void addBackground(const std::string& backgroundName, const std::string& layerName, int order);
  static void addBackgroundFromImage(const std::shared_ptr<platform::BitmapData>& image, bool smoothing,
                                     const std::string& layerName, int order);
  static void removeBackground(int refType, const std::string& ref);

  // ---- camera and screen ----
  static std::shared_ptr<Actor> getCamera();
  // The scene position of the view's top-left corner and centre.
  static double getScreenX();
  static double getScreenY();
  static double getScreenXCenter();
  static double getScreenYCenter();
  static int getScreenWidth();
  static int getScreenHeight();
  // Window pixels.
  static int getStageWidth();
  static int getStageHeight();
  // intensity: a fraction of the screen size; duration in seconds.
  static void startShakingScreen(double intensity = 0.05, double duration = 0.5);
  static void stopShakingScreen();
  // Margins (whole game pixels) by which actors may leave the screen before they count as off screen.
  static void setOffscreenTolerance(double top, double left, double bottom, double right);

  // ---- keyboard and mouse; a control never defined reads false ----
  static bool isKeyDown(const std::string& control);
  static bool isKeyPressed(const std::string& control);
  static bool isKeyReleased(const std::string& control);
  static bool isCtrlDown();
  static bool isShiftDown();
  static void simulateKeyPress(const std::string& control);
  static void simulateKeyRelease(const std::string& control);
  static bool isMouseDown();
  static bool isMousePressed();
  static bool isMouseReleased();
  // Game pixels on the screen; the world forms are scene pixels.
  static double getMouseX();
  static double getMouseY();
  static double getMouseWorldX();
  static double getMouseWorldY();
  static double getMousePressedX();
  static double getMousePressedY();
  static double getMouseReleasedX();
  static double getMouseReleasedY();
  static void showCursor();
  static void hideCursor();

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
