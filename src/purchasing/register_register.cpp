#include "platform/formregistry.h"
#include "purchasing/cgregisters.h"
#include "purchasing/purchasing.h"

namespace Purchasing {
namespace {
constexpr int kViewRight = 21;  // purchase documents
}

void registerRegisterForms()
{
    FormRegistry::registerFactory(QStringLiteral("frmjxcgl_cgrkgl"), [] {
        if (Registers::mayView(kViewRight)) FormRegistry::show<frmjxcgl_cgrkgl>();
    });
    FormRegistry::registerFactory(QStringLiteral("frmjxcgl_cgthgl"), [] {
        if (Registers::mayView(kViewRight)) FormRegistry::show<frmjxcgl_cgthgl>();
    });
    Registers::registerDocument(
        QStringLiteral("frmjxcgl_cgrkd"),
        [](QWidget* parent, const QString& editbz, qint64 id) { return openReceipt(parent, editbz, int(id)); });
}

void refreshReceiptRegister()
{
    Registers::refresh(QStringLiteral("frmjxcgl_cgrkgl"));
}
}  // namespace Purchasing
