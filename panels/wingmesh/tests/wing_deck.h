// Component decks for the tests, written out line by line as the user
// would: a comment line before every value line.
#pragma once

#include <string>
#include <vector>

namespace wingdeck {

struct Component {
  std::string chord = "1.0 1.0";  // CROOT CTIP
  std::string span = "4.0 4.0";   // SPANLE SPANTE
  std::string tc = "0.12 0.12";   // TCROOT TCTIP
  std::string camber = "0.0 0.0";
  std::string sweep = "0.0";
  std::string wash;  // empty: no WASHOUT lines
  std::string nspan = "4";
  std::string nchord = "8";
  std::string phi = "0.0 0.0 0.0";
  std::string shift = "0.0 0.0 0.0";  // TX TY TZ
};

inline std::string deck(const std::vector<Component>& cs) {
  std::string s = "Wing deck for a test\n";
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const Component& c = cs[i];
    s += "CROOT CTIP\n" + c.chord + "\n";
    s += "SPANLE SPANTE\n" + c.span + "\n";
    s += "TCROOT TCTIP\n" + c.tc + "\n";
    s += "CAMROOT CAMTIP\n" + c.camber + "\n";
    s += "SWEEP\n" + c.sweep + "\n";
    if (!c.wash.empty()) s += "WASHOUT (degrees)\n" + c.wash + "\n";
    s += "NSPAN\n" + c.nspan + "\n";
    s += "NCHORD\n" + c.nchord + "\n";
    s += "PHI1 PHI2 PHI3\n" + c.phi + "\n";
    s += "TX TY TZ\n" + c.shift + "\n";
    s += "IMORE\n" + std::string(i + 1 < cs.size() ? "1" : "0") + "\n";
  }
  return s;
}

struct Answers {
  int ite = 1, iside = 1, icosc = 0, icoss = 0, itorva = 0, iwrap = 0;
  std::string text() const {
    return std::to_string(ite) + "\n" + std::to_string(iside) + "\n" + std::to_string(icosc) + "\n" +
           std::to_string(icoss) + "\n" + std::to_string(itorva) + "\n" + std::to_string(iwrap) + "\n";
  }
};

// Everything wingmesh writes before it reads the deck: the opening text and
// the six questions, each leaving its line open. The line is longer than a
// free-format line, so a free-format message after it begins a new line.
inline const std::string kPrompts =
    "\n Currently only a NACA 4-digit airfoil is available \n"
    " Would you like to identify the trailing edge panel pairs (0-no, 1-yes): "
    " Would you like side edges (0-no, 1-yes, 2-tip only): "
    " Would you like cosine spacing chordwise (0-no, 1-yes, 2-le&te): "
    " Would you like cosine spacing spanwise (0-no, 1-yes): "
    " Are inputs in TORVA coordinates (0-no, 1-yes): "
    " Convert to wraparound numbering for 2D-lookup (0-no, 1-yes): ";

}  // namespace wingdeck
