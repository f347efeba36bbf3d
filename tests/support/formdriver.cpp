#include "support/formdriver.h"

#include <QTabBar>
#include <QTabWidget>

#include "platform/flexgrid.h"

namespace TestSupport {
QStringList column(const FlexGrid* g, const QString& key)
{
    QStringList out;
    int c = -1;
    for (int i = 0; i < g->Cols(); ++i)
        if (g->ColKey(i) == key) c = i;
    if (c < 0) return {"<no column " + key + ">"};
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
}

QStringList rows(Connection& db, const QString& sql, const QVariantList& params)
{
    QStringList out;
    RecordsetPtr rs = db.query(sql, params);
    if (!rs) return {"<failed: " + db.lastError() + ">"};
    for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i) f << (rs->value(i).isNull() ? "<null>" : rs->str(i));
        out << f.join('|');
    }
    return out;
}
void expectPagesInStep(QTabWidget* tabs)
{
    QWidget* form = tabs->window();
    QTabBar* bar = tabs->tabBar();
    for (int i = tabs->count() - 1; i >= 0; --i) {
        const QPoint at = bar->mapTo(form, bar->tabRect(i).center());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->currentIndex(), i);
        EXPECT_EQ(tabs->currentIndex(), i);
        for (int p = 0; p < tabs->count(); ++p) EXPECT_EQ(tabs->widget(p)->isVisible(), p == i) << "tab " << i;
    }
}
}  // namespace TestSupport
