#include "platform/inputaids.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void Txt_GotFocus(QWidget* box)
{
    if (!box) return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    box->setPalette(p);
}

void Txt_LostFocus(QWidget* box)
{
    if (!box) return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QApplication::palette(box).color(QPalette::Base));
    box->setPalette(p);
}

void Txt_SelAll(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(box))
        t->selectAll();
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(box))
        pt->selectAll();
}

void Key_EnterTab(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    // Posted, not sent: the Enter is finished before the focus moves.
    if (target) QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

int KeyAscii_Num(int keyAscii, int caret, const QString& text)
{
    const bool kept = keyAscii == 8 || keyAscii == 13 || keyAscii == 27 || keyAscii == '-' || keyAscii == '.' ||
                      (keyAscii >= '0' && keyAscii <= '9');
    if (!kept) return 0;
    if (keyAscii == '-' && (text.startsWith('-') || caret != 0)) return 0;
    if (keyAscii == '.' && text.trimmed().contains('.')) return 0;
    return keyAscii;
}

namespace InputAids {
namespace {

const char* kName = "jxc_inputaids";

// The key code a key press stands for; 0 for keys that type nothing (arrows, Tab, shortcuts), which pass.
int keyCode(const QKeyEvent* k)
{
    switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QString t = k->text();
    return !t.isEmpty() && t[0].unicode() >= 0x20 ? t[0].unicode() : 0;
}

class Filter : public QObject {
public:
    Filter(QLineEdit* box, Options opts) : QObject(box), m_box(box), m_opts(opts) { setObjectName(kName); }
    void setOptions(Options opts) { m_opts = opts; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_box) return false;
        switch (e->type()) {
            case QEvent::FocusIn: {
                if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) break;  // back from a menu
                if (m_opts & FocusColour) Txt_GotFocus(m_box);
                if (m_opts & SelectAll) {
                    Txt_SelAll(m_box);
                    // A click places the caret after the focus arrives; select again once it has.
                    QMetaObject::invokeMethod(m_box, &QLineEdit::selectAll, Qt::QueuedConnection);
                }
                break;
            }
            case QEvent::FocusOut: {
                // A menu or another window in front does not take the box's place in its form.
                const auto reason = static_cast<QFocusEvent*>(e)->reason();
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
                if (m_opts & FocusColour) Txt_LostFocus(m_box);
                break;
            }
            case QEvent::KeyPress: {
                int code = keyCode(static_cast<QKeyEvent*>(e));
                if (code == 0) break;
                if (m_opts & EnterTab) {
                    Key_EnterTab(code);
                    if (code == 0) return true;
                }
                if ((m_opts & Numeric) && KeyAscii_Num(code, caret(), m_box->text()) == 0) return true;
                break;
            }
            case QEvent::InputMethod: {
                // Text from an input method obeys the same rule as typed keys.
                const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
                if (m_opts & Numeric)
                    for (const QChar c : commit)
                        if (KeyAscii_Num(c.unicode(), caret(), m_box->text()) == 0) return true;
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    int caret() const { return m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition(); }
    QLineEdit* m_box;
    Options m_opts;
};

}  // namespace

void install(QLineEdit* box, Options opts)
{
    if (!box) return;
    if (auto* f = box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) {
        static_cast<Filter*>(f)->setOptions(opts);
        return;
    }
    box->installEventFilter(new Filter(box, opts));
}

}  // namespace InputAids
