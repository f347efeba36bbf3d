#include "basedata/basedata.h"

namespace Basedata {
void registerGoodsForms() {}
}  // namespace Basedata
