#include "common/formbits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/db.h"

namespace FormBits {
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

QWidget* pickRow(QWidget* parent, QLineEdit* box, const char* buttonName, QPushButton** pick)
{
    *pick = button(parent, buttonName, QStringLiteral(">"));
    (*pick)->setFixedWidth(28);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(box, 1);
    layout->addWidget(*pick);
    // What a pick writes shows from its start, not scrolled to its tail as a line edit leaves it.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus()) box->setCursorPosition(0);
    });
    return row;
}

bool arrowLeaves(const QLineEdit* box, int key)
{
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int selected = int(box->selectedText().size());
    const int trimmed = int(box->text().trimmed().size());
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        case Qt::Key_Left:
            return start == 0 && selected == 0;
        case Qt::Key_Right:
            return start == trimmed || (start == 0 && selected == trimmed);
        default:
            return false;
    }
}

bool focusAlong(const QList<QWidget*>& chain, QWidget* current, bool next, QTabWidget* pages, QWidget* skip)
{
    const int at = int(chain.indexOf(current));
    // Bringing another page forward while the tab widget is changing pages would leave its tab bar on one page
    // and two pages showing.
    if (at < 0 || !current->isVisible()) return false;
    const int n = int(chain.size());
    for (int step = 1; step < n; ++step) {
        QWidget* w = chain.at(((next ? at + step : at - step) % n + n) % n);
        if (w == skip || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        for (int page = 0; pages && page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(w)) pages->setCurrentIndex(page);
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return true;
}

void labelsFromLayout(const QString& listForm, const QHash<QString, QLabel*>& labels)
{
    RecordsetPtr rs =
        ExecSQL(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName = ? AND GridName = ? ORDER BY id"),
                {listForm, QStringLiteral("VSFlexGrid1")});
    for (; rs && !rs->eof(); rs->moveNext()) {
        QLabel* l = labels.value(rs->str("ColsSign"));
        if (l && !rs->isNull("ColName")) l->setText(rs->str("ColName") + QStringLiteral("："));
    }
}

QString rowsGoneWords(const QString& noun, const QStringList& rows, const QString& consequence)
{
    return QStringLiteral("该") + noun + QStringLiteral("的") + rows.join(QStringLiteral("、")) +
           QStringLiteral("已被网络其他用户删除，") + consequence + QStringLiteral("！原") + noun +
           QStringLiteral("仍然有效，请勿重新录入。");
}
}  // namespace FormBits
