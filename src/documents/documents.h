#pragma once
// The goods documents' shared screens: the document form, its id lists, the extra-fees dialog and its line editor.
// They open from the document forms, never by name.
namespace Documents {
inline constexpr char kExtraFees[] = "frmjxcgl_fjfy";
inline constexpr char kExtraFeeLine[] = "frmjxcgl_fjfy_edit";
}  // namespace Documents
