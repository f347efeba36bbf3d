#include "picks/picks.h"

namespace Picks {
void registerForms() {}
}  // namespace Picks
