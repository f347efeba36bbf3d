#include "basedata/unitquickadd.h"

void UnitQuickAdd(QWidget*) {}
