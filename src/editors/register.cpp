#include "editors/editors.h"

namespace Editors {
// The line editors open from their document forms, which hand them their grid; none opens by name.
void registerForms() {}
}  // namespace Editors
