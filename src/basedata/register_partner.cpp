#include "basedata/basedata.h"

namespace Basedata {
void registerPartnerForms() {}
}  // namespace Basedata
