#pragma once
// Where the file chooser's window opens and where its boxes, buttons, edit field and option
// panel stand in it (window-relative rows and columns). The list's own place is in list.hpp.
#include "platform/toolkit/toolkit_types.hpp"

namespace tool_library::chooser_layout {

using platform::toolkit::Corners;

inline constexpr Corners window_interior{5, 11, 21, 70};

// The boxes around the edit field, the list, "Valider" and "Annuler", and the buttons in them.
inline constexpr Corners edit_box{1, 2, 3, 59};
inline constexpr Corners list_box{4, 2, 17, 45};
inline constexpr Corners valider_box{4, 47, 6, 59};
inline constexpr Corners annuler_box{7, 47, 9, 59};
inline constexpr Corners list_area{4, 3, 17, 44};
inline constexpr Corners scroll_bar_place{5, 45, 16, 45};
inline constexpr Corners valider_place{5, 48, 5, 58};
inline constexpr Corners annuler_place{8, 48, 8, 58};

inline constexpr int edit_row = 2, edit_column = 4;
inline constexpr int edit_visible_length = 54;

// The option panel: two boxes, "Infos" and the three check boxes, one a row.
inline constexpr Corners infos_box{10, 47, 12, 59};
inline constexpr Corners options_box{13, 47, 17, 59};
inline constexpr Corners option_panel{10, 47, 17, 59};
inline constexpr Corners infos_place{11, 48, 11, 58};
inline constexpr int check_box_column = 49, first_check_box_row = 14;

}  // namespace tool_library::chooser_layout
