#pragma once
// Advertising and maker links: the banners of the lists and registers, the navigation page's pictures, the
// exit link, the monthly advertisement download and the showcase window.
namespace Ads {
inline constexpr char kShowcase[] = "frmbz_vido";
// Registers the showcase window by name and sets the hooks of the shell, the lists and the registers.
void registerForms();
}  // namespace Ads
