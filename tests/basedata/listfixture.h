#pragma once
// A data folder with the base-data lists registered, a logged-in administrator and the cash account known.
#include <QLineEdit>
#include <functional>

#include "basedata/lists.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formtest.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class ListTest : public FormTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
