/*
 * Registers the probe classes with their ids, names and default values, and owns the log that the
 * scene probes append to. Nothing here empties that log, so its entries carry over from test to
 * test.
 */
#include "Probes.h"

namespace probes {

std::vector<std::string>& log() {
  static std::vector<std::string> l;
  return l;
}

// The name "level" is both an attribute and a block here.
RT_REGISTER {
  using S = SceneProbe;
  orlinth::ScriptClass<S>()
      .behavior(9001, "probe")
      .attr("max life", &S::_maxlife, "number", 100.0)
      .attr("level", &S::_level, "int", 3)
      .attr("items", &S::_items, "list")
      .attr("label", &S::_label, "text", "none")
      .attr("secret", &S::_secret, "bool", false)
      .hidden()
      .event("UPDATE", &S::_customEvent_UPDATE)
      .event("FAIL", &S::_customEvent_FAIL)
      .block("level", &S::_customBlock_level);
  orlinth::ScriptClass<OtherProbe>().event("UPDATE", &OtherProbe::_customEvent_UPDATE);
  orlinth::ScriptClass<ActorProbe>().behavior(9002, "actor probe").attr("speed", &ActorProbe::_speed, "number", 1.5);
}

}  // namespace probes
