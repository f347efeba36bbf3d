#include "basedata/basedata.h"

namespace Basedata {
void registerListForms() {}
}  // namespace Basedata
