#include "basedata/formbits.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FormBits {
namespace {
// Enter presses the focused button, as it does with the system's buttons; no button is a dialog's default.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                static_cast<QPushButton*>(watched)->click();
                return true;
            }
        }
        return false;
    }
};
}  // namespace

void displayOnly(QLineEdit* box)
{
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::ToolTipBase));
    box->setPalette(p);
}

QLabel* requiredMark(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("*"), parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    l->setPalette(p);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(new EnterPresses(b));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}
}  // namespace FormBits
