#pragma once
// The screen frame's two bars as they read on the screen, for comparing whole rows.
#include <string>

namespace frame_rows {

inline const std::string status_bar =
    "▓                        Mise à jour de la page d'Index                        ▓";
inline const std::string title_bar =
    "▓                              GEDCOM => SYLVANET                              ▓";

}  // namespace frame_rows
