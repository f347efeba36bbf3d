#include "editors/editors.h"

namespace Editors {
void registerForms() {}
}  // namespace Editors
