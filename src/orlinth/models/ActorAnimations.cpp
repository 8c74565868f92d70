// The actor's animations (building, switching, frames), its drawing, colour filters and blend modes.
#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/actor/Animation.h"
#include "orlinth/models/actor/Sprite.h"
#include "orlinth/models/collision/B2PolygonShape.h"
#include "orlinth/models/collision/Hitbox.h"
#include "orlinth/models/collision/Masklist.h"
#include "orlinth/models/collision/GroupGrid.h"

namespace orlinth {

// The sheet, the origin and the shapes are filed under one animName, by which switchAnimation
// looks them up. resource may be null: then no shapes are stored and no model is passed on.
void Actor::addAnim(int animID, const std::string& animName, const platform::BitmapDataPtr& imgData, int frameCount,
                    int framesAcross, int framesDown, double ox, double oy,
                    std::shared_ptr<std::vector<int>> durations, bool looping,
                    const std::shared_ptr<Animation>& resource, bool hasShapes) {
  if (hasShapes && resource) {
    Shapes entry;
    // Mode 1 needs masks of this actor's own, so the resource's shapes are cloned before assignTo
    // ties them to it. Mode 2 gets an empty mask list; other modes reuse the resource's fixture
    // definitions.
    if (physicsMode == 1) {
      std::vector<MaskPtr> masks;
      for (const auto& [id, h] : resource->simpleShapes)
        if (h) {
          auto copy = h->clone();
          copy->assignTo(this);
          masks.push_back(copy);
        }
      entry.masks = std::make_shared<Masklist>(masks, this);
    } else if (physicsMode == 2) {
      entry.masks = std::make_shared<Masklist>(std::vector<MaskPtr>{}, this);
    } else {
      for (const auto& [id, f] : resource->physicsShapes)
        if (f) entry.fixtures.push_back(f);
    }
    shapeMap[animName] = std::move(entry);
  }
  SheetAnimationPtr anim;
  if (imgData && imgData->width() > 0 && imgData->height() > 0) {
    auto sheet = platform::Tilesheet::create(imgData);
    // Counts below 1 become 1 so that the divisions can't be by zero. Sizes are cut to whole
    // pixels: 100 pixels with 3 frames across give frames 33 wide.
    const int across = std::max(framesAcross, 1), down = std::max(framesDown, 1);
    const int fw = static_cast<int>(static_cast<double>(imgData->width()) / across);
    const int fh = static_cast<int>(static_cast<double>(imgData->height()) / down);
    // Frames run left to right, then down: with 4 across, frame 5 lies in column 1 of row 1, at
    // (fw, fh).
    for (int i = 0; i < frameCount; ++i)
      sheet->addTileRect(platform::Rectangle((i % across) * fw, (i / across) * fh, fw, fh));
    Animation* model = resource && resource->sync ? resource.get() : nullptr;
    anim = std::make_shared<SheetAnimation>(sheet, durations, fw, fh, looping, model);
    anim->framesAcross = across;
  } else {
    // A missing or empty image still yields an entry, one opaque white frame of 16 by 16, so that
    // switchAnimation finds something under the name.
    auto image = platform::BitmapData::create(16, 16, true, 0xFFFFFFFF);
    auto sheet = platform::Tilesheet::create(image);
    sheet->addTileRect(platform::Rectangle(0, 0, 16, 16));
    anim = std::make_shared<SheetAnimation>(sheet, std::make_shared<std::vector<int>>(1, 1000000), 16, 16, false,
                                            nullptr);
    anim->framesAcross = 1;
  }
  animationMap[animName] = anim;
  originMap[animName] = b2Vec2(static_cast<float>(ox), static_cast<float>(oy));
}

// Files the sheet only. If no origin or shapes are stored under the name, switchAnimation uses
// origin (0, 0) and leaves the body's fixtures alone.
void Actor::addAnimation(const std::string& name, const SheetAnimationPtr& animation) {
  if (animation) animationMap[name] = animation;
}

// Falls back to the first entry of the sprite's map when the default is missing or null.
// switchAnimation returns early if that name is already current, so the frame is rewound
// separately.
void Actor::switchToDefaultAnimation() {
  if (destroyed || !sprite || sprite->animations.empty()) return;
  auto it = sprite->animations.find(sprite->defaultAnimation);
  const auto& res = it != sprite->animations.end() && it->second ? it->second : sprite->animations.begin()->second;
  if (!res) return;
  defaultAnim = res->animName;
  switchAnimation(defaultAnim);
  setCurrentFrame(0);
}

namespace {
// Tells switchAnimation whether the body can keep its fixtures. It answers true only for two empty
// lists or two lists of one matching shape; a missing list or one with several shapes counts as
// different and leads to a rebuild.
bool sameShapes(const std::vector<B2FixtureDefPtr>* a, const std::vector<B2FixtureDefPtr>* b) {
  if (!a || !b || a->size() != b->size() || a->size() > 1) return false;
  if (a->empty()) return true;
  const auto& x = a->front();
  const auto& y = b->front();
  if (!x || !y || x->isSensor != y->isSensor || x->groupID != y->groupID) return false;
  if (!x->shape || !y->shape || x->shape->GetType() != y->shape->GetType()) return false;
  if (x->shape->GetType() == b2Shape::e_polygon) {
    auto* p = static_cast<const b2PolygonShape*>(x->shape);
    auto* q = static_cast<const b2PolygonShape*>(y->shape);
    if (p->m_count != q->m_count) return false;
    for (int i = 0; i < p->m_count; ++i)
      if (p->m_vertices[i].x != q->m_vertices[i].x || p->m_vertices[i].y != q->m_vertices[i].y) return false;
    return true;
  }
  if (x->shape->GetType() == b2Shape::e_circle) {
    auto* p = static_cast<const b2CircleShape*>(x->shape);
    auto* q = static_cast<const b2CircleShape*>(y->shape);
    return p->m_radius == q->m_radius && p->m_p.x == q->m_p.x && p->m_p.y == q->m_p.y;
  }
  return true;
}
}  // namespace

void Actor::switchAnimation(const std::string& name) {
  if (destroyed || name == currAnimationName) return;
  auto found = animationMap.find(name);
  if (found == animationMap.end() || !found->second) return;
  SheetAnimationPtr next = found->second;
  if (currAnimation && view) view->removeChild(currAnimation.get());

  bool rebuild = false;
  if (body && physicsMode == 0) {
    auto oldIt = shapeMap.find(currAnimationName);
    auto newIt = shapeMap.find(name);
    rebuild = !sameShapes(oldIt == shapeMap.end() ? nullptr : &oldIt->second.fixtures,
                          newIt == shapeMap.end() ? nullptr : &newIt->second.fixtures);
    // An animation without shapes of its own (the recycling placeholder) keeps the body's fixtures.
    if (newIt == shapeMap.end()) rebuild = false;
  }

  currAnimation = next;
  currAnimationName = name;
  next->setVisible(drawActor);
  if (view) view->addChild(next);
  const b2Vec2 o = originMap.count(name) ? originMap[name] : b2Vec2(0, 0);
  if (physicsMode == 0) updateTweenProperties();
  // The frames are cut from the image at the screen scale: their size in screen pixels.
  const double w = next->frameWidth, h = next->frameHeight;

  if (rebuild) {
    // The regions being touched are noted before endBodyContacts ends those contacts; the ones
    // still overlapping get this actor back once the new fixtures exist.
    std::vector<Region*> regionsTouched;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
      Actor* otherOwner = bodyActor(*e->other);
      if (otherOwner && otherOwner->isRegion && e->contact->IsTouching())
        regionsTouched.push_back(static_cast<Region*>(otherOwner));
    }
    // The order matters: contacts are ended while the fixtures they point to still exist, and the
    // old fixtures go before the new ones are made, or the body would carry both outlines.
    endBodyContacts();
    makeTables();
    destroyFixtures();
    const auto& list = shapeMap[name].fixtures;
    // The shift leads from the origin to the frame's centre, so outlines measured from the centre
    // become measured from the origin. A frame 64 pixels wide at SCALE 2 is 32 units; with o.x at
    // 10, offX is 32 * 0.5 - 10 = 6.
    const double offX = (w / Engine::SCALE) * 0.5 - o.x, offY = (h / Engine::SCALE) * 0.5 - o.y;
    const b2Vec2 shift(static_cast<float>(Engine::toPhysicalUnits(offX)),
                       static_cast<float>(Engine::toPhysicalUnits(offY)));
    bodyFlags.origin = b2Vec2(static_cast<float>(Engine::toPhysicalUnits(-o.x)),
                              static_cast<float>(Engine::toPhysicalUnits(-o.y)));
    for (const auto& s : list) {
      if (!s || !s->shape) continue;
      b2FixtureDef fd;
      if (bodyDef && bodyDef->friction < 1.79769313486231e308) {
        fd.friction = static_cast<float>(bodyDef->friction);
        fd.restitution = static_cast<float>(bodyDef->bounciness);
      }
      fd.density = s->density;
      fd.isSensor = s->isSensor;
      // These shapes stand outside the branches because fd.shape points at them until
      // createFixture runs below; Box2D then keeps its own copy.
      b2PolygonShape poly;
      b2CircleShape circle;
      std::vector<b2Vec2> outline;
      if (s->shape->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(s->shape);
        if (auto* kept = dynamic_cast<const B2PolygonShape*>(p); kept && !kept->isExact()) {
          // Too many vertices for one Box2D polygon: moved outline, split by createFixture.
          B2PolygonShape moved;
          for (const b2Vec2& v : kept->vertices) outline.push_back(v + shift);
          moved.setAsArray(outline);
          fd.shape = &moved;
          createFixture(fd, s->groupID);
          continue;
        }
        for (int i = 0; i < p->m_count; ++i) outline.push_back(p->m_vertices[i] + shift);
        poly.Set(outline.data(), static_cast<int32>(outline.size()));
        fd.shape = &poly;
      } else if (s->shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(s->shape);
        circle.m_radius = c->m_radius;
        circle.m_p = c->m_p + shift;
        fd.shape = &circle;
      } else {
        fd.shape = s->shape;
      }
      createFixture(fd, s->groupID);
    }
    // The new fixtures come from unscaled definitions, so the body scale restarts at 1, the base
    // from which scaleBody works out its next ratio.
    if (body->GetFixtureList()) {
      bodyScaleX = bodyScaleY = 1;
      for (Region* r : regionsTouched) {
        b2Fixture* mine = body->GetFixtureList();
        b2Fixture* theirs = r->body ? r->body->GetFixtureList() : nullptr;
        // A disabled body has no broad-phase boxes for GetAABB to read, so it is passed over.
        if (!mine || !theirs || !mine->GetBody()->IsEnabled() || !theirs->GetBody()->IsEnabled()) continue;
        if (b2TestOverlap(mine->GetAABB(0), theirs->GetAABB(0))) r->addActor(this);
      }
    }
    // Adding and destroying fixtures makes Box2D recompute the mass, so a mass set through setMass
    // or setAngularMass is put back last.
    if (md) body->SetMassData(&*md);
  } else if (physicsMode == 1) {
    auto it = shapeMap.find(name);
    if (it != shapeMap.end() && it->second.masks) {
      set_shape(it->second.masks);
      HITBOX = _mask;
    }
  }

  cacheWidth = w / Engine::SCALE;
  cacheHeight = h / Engine::SCALE;
  GroupGrid::moved(*this);
  if (body)
    bodyFlags.size = b2Vec2(static_cast<float>(Engine::toPhysicalUnits(cacheWidth)),
                            static_cast<float>(Engine::toPhysicalUnits(cacheHeight)));
  if (physicsMode == 0 && body) {
    realX = getX(false);
    realY = getY(false);
  }
  setOriginPoint(static_cast<int>(o.x), static_cast<int>(o.y));
  updateMatrix = true;
  next->reset();
}

bool Actor::isAnimationPlaying() const { return currAnimation ? !currAnimation->isFinished() : true; }
int Actor::getCurrentFrame() const { return currAnimation ? currAnimation->getCurrentFrame() : 0; }
int Actor::getNumFrames() const { return currAnimation ? currAnimation->getNumFrames() : 0; }
void Actor::setCurrentFrame(int frame) {
  if (currAnimation) currAnimation->setFrame(frame);
}

// An image may have moved to another parent, so just those still under this view are taken out of
// it.
void Actor::removeAttachedImages() {
  if (view)
    for (const auto& img : attachedImages)
      if (img && img->parent() == view.get()) view->removeChild(img.get());
  attachedImages.clear();
}

// ---- drawing ----

void Actor::drawImage(G& g) {
  if (!currAnimation) return;
  double x = g.x, y = g.y;
  if (g.drawActor) {
    x += Engine::cameraX;
    y += Engine::cameraY;
  }
  // At angle 0 the position needs no correction. Otherwise the transform is built in drawMatrix, a
  // reused field that must be reset first, and its translation is compared with transformMatrix's
  // to shift x and y. The rotation itself goes to draw.
  if (realAngle > 0) {
    const double S = Engine::SCALE;
    drawMatrix.identity();
    const double px = -cacheWidth * S * 0.5, py = -cacheHeight * S * 0.5;
    drawMatrix.translate(-px * S, -py * S);
    drawMatrix.scale(realScaleX, realScaleY);
    drawMatrix.rotate(realAngle * DEG_TO_RAD);
    drawMatrix.translate(colX * S, colY * S);
    x += transformMatrix.tx - drawMatrix.tx;
    y += transformMatrix.ty - drawMatrix.ty;
  }
  currAnimation->draw(g, x, y, realAngle * DEG_TO_RAD, g.alpha);
}

platform::BitmapDataPtr Actor::getCurrentImage() { return currAnimation ? currAnimation->getCurrentImage() : nullptr; }

// switchAnimation hands drawActor on to the next animation. currAnimation is set apart from the
// map because its name may since have been filed with another sheet.
void Actor::enableActorDrawing() {
  drawActor = true;
  if (currAnimation) currAnimation->setVisible(true);
  for (auto& [name, a] : animationMap)
    if (a) a->setVisible(true);
}

void Actor::disableActorDrawing() {
  drawActor = false;
  if (currAnimation) currAnimation->setVisible(false);
  for (auto& [name, a] : animationMap)
    if (a) a->setVisible(false);
}

namespace {
// Values above 254 become 255 and those below 1 become 0; between them the fraction is cut off, so
// 254.5 gives 255, 0.9 gives 0 and 127.9 gives 127.
uint8_t clampChannel(double v) {
  if (v > 254) return 255;
  if (v < 1) return 0;
  return static_cast<uint8_t>(std::trunc(v));
}
// Applies f(r, g, b) to every pixel whose alpha is not 0.
template <class F>
void eachPixel(platform::BitmapData& image, F&& f) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      uint32_t argb = image.getPixel32(x, y);
      if ((argb >> 24) == 0) continue;
      int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      // f must leave each channel within 0 to 255: the results are shifted into place without
      // masking, so a blue of 256 would set a bit of green. Alpha is kept as it was.
      f(r, g, b);
      image.setPixel32(x, y, (argb & 0xFF000000u) | (static_cast<uint32_t>(r) << 16) |
                                 (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b));
    }
}
}  // namespace

void Actor::setFilter(const rt::ListPtr& filters) {
  if (!filters || filters->empty()) return;
  const rt::ListPtr f = filters->get(0).asList();
  if (!f || f->empty()) return;
  const std::string kind = f->get(0).toString();
  // Filters other than the tint rewrite pixels, so the images are saved once, before the first of
  // them. A second filter works on filtered pixels while the backups stay unfiltered.
  if (kind != "TintFilter" && !animsBackedUp) {
    for (auto& [name, anim] : animationMap) {
      if (!anim || !anim->tilesheet || !anim->tilesheet->image()) continue;
      backupAnimationMap[name] = anim->tilesheet->image()->clone();
      auto copy = anim->tilesheet->image()->clone();
      // Each animation gets a sheet over its own clone, so the edits don't reach the image it used
      // before.
      auto sheet = platform::Tilesheet::create(copy);
      const int across = std::max(anim->framesAcross, 1);
      for (int i = 0; i < anim->numFrames; ++i)
        sheet->addTileRect(platform::Rectangle((i % across) * anim->frameWidth, (i / across) * anim->frameHeight,
                                               anim->frameWidth, anim->frameHeight));
      anim->tilesheet = sheet;
      anim->updateBitmap();
    }
    animsBackedUp = true;
  }
  if (kind == "TintFilter") {
    tint = true;
    // A larger entry 4 leaves a smaller k to lift the channels: with red 0.2 and entry 4 at 0.5, k
    // is 0.5 and redValue 0.7. Without entry 4, k is 1 and non-negative channels end at 1.
    const double k = f->size() > 4 ? 1 - f->get(4).toFloat() : 1;
    for (auto& [name, anim] : animationMap) {
      if (!anim) continue;
      anim->tint = true;
      anim->redValue = std::min(f->get(1).toFloat() + k, 1.0);
      anim->greenValue = std::min(f->get(2).toFloat() + k, 1.0);
      anim->blueValue = std::min(f->get(3).toFloat() + k, 1.0);
      anim->updateBitmap();
    }
    return;
  }
  for (auto& [name, anim] : animationMap) {
    if (!anim || !anim->tilesheet || !anim->tilesheet->image()) continue;
    platform::BitmapData& image = *anim->tilesheet->image();
    if (kind == "NegativeFilter") {
      eachPixel(image, [](int& r, int& g, int& b) {
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
      });
    } else if (kind == "GrayscaleFilter") {
      eachPixel(image, [](int& r, int& g, int& b) {
        // The halves add up to 1.5 times the average, so bright colours hit the cap: (100, 100,
        // 100) gives 150 and (255, 255, 255) gives 255.
        const int v = std::min(255, static_cast<int>(std::trunc(0.5 * r + 0.5 * g + 0.5 * b)));
        r = g = b = v;
      });
    } else {
      double m[20] = {};
      // Any other kind lands here and needs numbers in entries 1 to 20, in rows of five: weights
      // for red, green and blue first, an offset in fifth place. With m[0] at 1.5, m[4] at 10 and
      // m[1] and m[2] at 0, red 100 becomes 160.
      for (int i = 0; i < 20; ++i) m[i] = f->get(static_cast<size_t>(i + 1)).toFloat();
      eachPixel(image, [&](int& r, int& g, int& b) {
        // The inputs are copied first because r is overwritten before g and b are worked out from
        // it.
        const double r0 = r, g0 = g, b0 = b;
        r = clampChannel(m[0] * r0 + m[1] * g0 + m[2] * b0 + m[4]);
        g = clampChannel(m[5] * r0 + m[6] * g0 + m[7] * b0 + m[9]);
        b = clampChannel(m[10] * r0 + m[11] * g0 + m[12] * b0 + m[14]);
      });
    }
    anim->needsUpdate = true;
  }
}

void Actor::clearFilters() {
  // The saved pixels are copied into the sheet's present image. animsBackedUp stays set, so a
  // later filter starts from the restored pixels without cloning again.
  if (animsBackedUp) {
    for (auto& [name, backup] : backupAnimationMap) {
      auto it = animationMap.find(name);
      if (it == animationMap.end() || !it->second || !it->second->tilesheet || !backup) continue;
      it->second->tilesheet->image()->copyPixels(*backup, platform::Rectangle(0, 0, backup->width(), backup->height()),
                                                 platform::Point(0, 0));
      it->second->tint = false;
      it->second->updateBitmap();
    }
  } else if (tint) {
    for (auto& [name, anim] : animationMap)
      if (anim) {
        anim->tint = false;
        anim->updateBitmap();
      }
  }
}

void Actor::setBlendMode(const std::string& mode) {
  // The mode is set on the whole map, not just the animation showing, so it holds after a switch.
  for (auto& [name, anim] : animationMap)
    if (anim) {
      anim->blendName = mode;
      anim->updateBitmap();
    }
}

}  // namespace orlinth
