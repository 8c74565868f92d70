#pragma once
// The collision shapes of an actor's body as scripts change them, so that the game reaches no Box2D fixture.
namespace orlinth {

class Actor;

namespace shapes {

// Every fixture of the actor's body joins the collision group (its record) and becomes a sensor, or solid.
void setFixturesGroup(Actor& actor, int groupID, bool isSensor);

// The actor's body loses every fixture: it touches nothing from then on (a world step in progress defers it).
void removeFixtures(Actor& actor);

}  // namespace shapes
}  // namespace orlinth
