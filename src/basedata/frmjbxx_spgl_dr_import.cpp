// The import itself: every non-blank row from the first data row to the last used row of the sheet becomes a
// goods item and its price row, in one transaction. A code that the catalogue or an earlier row of the sheet
// already has refuses its row; missing pinyin initials are made from the name.
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

#include "basedata/frmjbxx_spgl_dr.h"
#include "core/context.h"
#include "core/db.h"
#include "core/pinyin.h"
#include "platform/msgbox.h"
#include "platform/workbookreader.h"

namespace {
constexpr int kGoodsEditRight = 6;
constexpr int kListedRefusals = 20;

// A decimal number with an optional sign and at most one point, blanks around it aside.
bool numeric(const QString& text, double* value = nullptr)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return false;
    if (value) *value = t.toDouble();
    return true;
}

struct Field {
    const char* column;
    int sheetColumn;  // 0: not imported
    bool number;
};
}  // namespace

void frmjbxx_spgl_dr::cmdqd_Click()
{
    if (!lc::hasRight(kGoodsEditRight) || lc::dqndbz == 0) {
        MsgBox::info(
            lc::dqndbz == 0 ? QStringLiteral("往年数据不能导入！") : QStringLiteral("无此权限，请与管理员联系！"),
            this);
        return;
    }
    if (txtwj->text().trimmed().isEmpty()) {
        MsgBox::info(QStringLiteral("请正确选择导入的Excel文件！"), this);
        return;
    }
    double start = 0;
    // Half-way start rows go to the even neighbour, as the sheet's row numbers were always read.
    if (!numeric(txtqsh->text(), &start) || std::nearbyint(start) < 1) {
        MsgBox::info(QStringLiteral("请正确输入数据起始行！"), this);
        return;
    }
    if (txtlb->text().trimmed().isEmpty()) {
        MsgBox::info(QStringLiteral("请选择商品类别！"), this);
        return;
    }
    cmdqd->setEnabled(false);
    cmdtc->setEnabled(false);
    QString report;
    const bool done = importSheet(int(std::nearbyint(start)), &report);
    cmdqd->setEnabled(true);
    cmdtc->setEnabled(true);
    MsgBox::info(report, this);
    if (!done) return;
    emit Imported();
    accept();
}

bool frmjbxx_spgl_dr::importSheet(int firstRow, QString* report)
{
    WorkbookReader::Sheet sheet;
    QString error;
    if (!WorkbookReader::read(txtwj->text().trimmed(), &sheet, &error)) {
        *report = QStringLiteral("导入失败：") + error;
        return false;
    }
    const std::vector<Field> goods = {{"spbh", namedColumn(txtspbh), false}, {"spmc", namedColumn(txtspmc), false},
                                      {"ggxh", namedColumn(txtggxh), false}, {"pysz", namedColumn(txtpysz), false},
                                      {"spdw", namedColumn(txtspdw), false}, {"tm", namedColumn(txttm), false},
                                      {"sb", namedColumn(txtsb), false},     {"bz", namedColumn(txtbz), false},
                                      {"fjsx1", namedColumn(Text1), false},  {"fjsx2", namedColumn(Text2), false},
                                      {"fjsx3", namedColumn(Text3), false},  {"fjsx4", namedColumn(Text4), false},
                                      {"sxbj", namedColumn(txtsxbj), true},  {"xxbj", namedColumn(txtxxbj), true}};
    const std::vector<Field> prices = {{"yssj", namedColumn(txtyssj), true}, {"pfsj", namedColumn(txtpfsj), true},
                                       {"hysj", namedColumn(txthysj), true}, {"ysjj", namedColumn(txtysjj), true},
                                       {"pfjj", namedColumn(txtpfjj), true}, {"hyjj", namedColumn(txthyjj), true}};
    const QString lbkey = txtlb->property("Tag").toString();

    ConnectionPtr c = Connection::open(ConnStr_Main(), &error);
    if (!c || !c->begin()) {
        *report = QStringLiteral("导入失败：") + (c ? c->lastError() : error);
        return false;
    }
    QSet<QString> codes;  // codes of the catalogue and of the rows imported so far, letter case aside
    RecordsetPtr known = c->query(QStringLiteral("SELECT spbh FROM spxxb"));
    if (!known) {
        *report = QStringLiteral("导入失败：") + c->lastError();
        c->rollback();
        return false;
    }
    for (; !known->eof(); known->moveNext()) codes.insert(known->str(0).trimmed().toLower());

    int imported = 0;
    QStringList refused;
    const int lastRow = int(sheet.rows.size());
    for (int row = firstRow; row <= lastRow; ++row) {
        auto cell = [&](const Field& f) { return sheet.cell(row, f.sheetColumn).trimmed(); };
        bool blank = true;
        for (const auto* list : {&goods, &prices})
            for (const Field& f : *list)
                if (f.sheetColumn && !cell(f).isEmpty()) blank = false;
        if (blank) continue;

        // Columns and values of one table's row: texts as they stand, numbers only when they read as numbers.
        auto collect = [&](const std::vector<Field>& fields, QStringList& cols, QVariantList& vals) {
            for (const Field& f : fields) {
                if (!f.sheetColumn) continue;
                double v = 0;
                if (f.number && !numeric(cell(f), &v)) continue;
                cols << QString::fromLatin1(f.column);
                vals << (f.number ? QVariant(v) : QVariant(cell(f)));
            }
        };
        QStringList cols{QStringLiteral("lbkey")};
        QVariantList vals{lbkey};
        collect(goods, cols, vals);
        const QString code = goods[0].sheetColumn ? cell(goods[0]) : QString();
        if (!code.isEmpty() && codes.contains(code.toLower())) {
            refused << QStringLiteral("第%1行：商品编号“%2”已存在").arg(row).arg(code);
            continue;
        }
        const int pyszAt = int(cols.indexOf(QStringLiteral("pysz")));
        const QString name = goods[1].sheetColumn ? cell(goods[1]) : QString();
        if (pyszAt < 0) {
            cols << QStringLiteral("pysz");
            vals << GetPysz(name);
        } else if (vals[pyszAt].toString().isEmpty()) {
            vals[pyszAt] = GetPysz(name);
        }
        QStringList pcols{QStringLiteral("spid")};
        QVariantList pvals{QVariant()};
        collect(prices, pcols, pvals);

        const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(',');
        bool ok = c->exec("INSERT INTO spxxb (" + cols.join(',') + ") VALUES (" + marks + ")", vals);
        if (ok) {
            pvals[0] = c->lastInsertId();
            const QString pmarks = QStringList(pcols.size(), QStringLiteral("?")).join(',');
            ok = c->exec("INSERT INTO spxxb_jg (" + pcols.join(',') + ") VALUES (" + pmarks + ")", pvals);
        }
        if (!ok) {
            *report = QStringLiteral("导入失败（第%1行）：%2\n没有导入任何商品。").arg(row).arg(c->lastError());
            c->rollback();
            return false;
        }
        if (!code.isEmpty()) codes.insert(code.toLower());
        ++imported;
    }
    if (!c->commit()) {
        *report = QStringLiteral("导入失败：") + c->lastError() + QStringLiteral("\n没有导入任何商品。");
        c->rollback();
        return false;
    }
    *report = QStringLiteral("导入完成！\n导入%1行，拒绝%2行。").arg(imported).arg(refused.size());
    if (!refused.isEmpty()) {
        *report += '\n' + refused.mid(0, kListedRefusals).join('\n');
        if (refused.size() > kListedRefusals) *report += QStringLiteral("\n……");
    }
    return true;
}
