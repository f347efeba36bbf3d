#pragma once
// The receipt's order picker is the shared one, under the receipt's picker form name.
#include "documents/orderpicker.h"

using frmjxcgl_cgrkd_xzdhd = OrderPicker;
