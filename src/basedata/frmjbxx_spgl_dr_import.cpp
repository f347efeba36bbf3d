// The import itself: every non-blank row from the first data row to the last used row of the sheet becomes a
// goods item and its price row, in one transaction. A code that the catalogue or an earlier row of the sheet
// already has refuses its row, and so do a missing name or unit; a missing code is proposed and missing pinyin
// initials are made from the name.
#include <QLineEdit>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/frmjbxx_spgl_dr.h"
#include "basedata/sheetimport.h"
#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/pinyin.h"
#include "platform/msgbox.h"

namespace {
const QStringList kPriceColumns = {"yssj", "pfsj", "hysj", "ysjj", "pfjj", "hyjj"};
}  // namespace

void frmjbxx_spgl_dr::cmdqd_Click()
{
    if (!lc::hasRight(Rights::GoodsEdit) || lc::dqndbz == 0) {
        MsgBox::info(
            lc::dqndbz == 0 ? QStringLiteral("往年数据不能导入！") : QStringLiteral("无此权限，请与管理员联系！"),
            this);
        return;
    }
    const int start = SheetImport::checkEntries(this, m_form, txtlb, QStringLiteral("请选择商品类别！"));
    if (start == 0 || !SheetImport::runAndReport(this, m_form, [this, start] { return importSheet(start); })) return;
    emit Imported();
    accept();
}

SheetImport::Result frmjbxx_spgl_dr::importSheet(int firstRow)
{
    SheetImport::Target t;
    t.noun = QStringLiteral("商品");
    t.fields = {{"spbh", namedColumn(txtspbh), false}, {"spmc", namedColumn(txtspmc), false},
                {"ggxh", namedColumn(txtggxh), false}, {"pysz", namedColumn(txtpysz), false},
                {"spdw", namedColumn(txtspdw), false}, {"tm", namedColumn(txttm), false},
                {"sb", namedColumn(txtsb), false},     {"bz", namedColumn(txtbz), false},
                {"fjsx1", namedColumn(Text1), false},  {"fjsx2", namedColumn(Text2), false},
                {"fjsx3", namedColumn(Text3), false},  {"fjsx4", namedColumn(Text4), false},
                {"sxbj", namedColumn(txtsxbj), true},  {"xxbj", namedColumn(txtxxbj), true},
                {"yssj", namedColumn(txtyssj), true},  {"pfsj", namedColumn(txtpfsj), true},
                {"hysj", namedColumn(txthysj), true},  {"ysjj", namedColumn(txtysjj), true},
                {"pfjj", namedColumn(txtpfjj), true},  {"hyjj", namedColumn(txthyjj), true}};
    t.codeColumn = QStringLiteral("spbh");
    t.codeCaption = QStringLiteral("商品编号");
    t.storedCodes = QStringLiteral("SELECT spbh FROM spxxb");
    const QString lbkey = txtlb->property("Tag").toString();
    t.category = &CategoryKind::goods();
    t.categoryKey = lbkey;
    t.categoryName = txtlb->text();
    // A row the goods editor would refuse to save is refused here; a missing code is proposed as the editor does.
    t.check = [](const SheetImport::Row& row) {
        if (row.text(QStringLiteral("spmc")).isEmpty()) return QStringLiteral("商品名称为空");
        if (row.text(QStringLiteral("spdw")).isEmpty()) return QStringLiteral("商品单位为空");
        return QString();
    };
    // Codes are proposed under the category's prefix: none is proposed without it.
    QVariant stored;
    if (!Category::prefixOf(CategoryKind::goods(), lbkey, &stored))
        return {false,
                QStringLiteral("导入失败：") + ExecSQL_Report(QStringLiteral("spxxb import"), DbFailure::kUnchanged)};
    const QString prefix = stored.toString();
    t.proposeCode = [prefix, next = qint64(1)](const QSet<QString>& taken) mutable {
        return Category::firstFreeCode(prefix, taken, &next);
    };
    t.store = [lbkey](Connection& c, SheetImport::Row& row) {
        // The goods row and its price row; initials made from the name where the sheet gives none.
        QStringList cols{QStringLiteral("lbkey")}, pcols{QStringLiteral("spid")};
        QVariantList vals{lbkey}, pvals{QVariant()};
        for (int i = 0; i < row.columns.size(); ++i) {
            const bool price = kPriceColumns.contains(row.columns[i]);
            (price ? pcols : cols) << row.columns[i];
            (price ? pvals : vals) << row.values[i];
        }
        if (row.text(QStringLiteral("pysz")).isEmpty()) {
            const int at = int(cols.indexOf(QStringLiteral("pysz")));
            const QString initials = GetPysz(row.text(QStringLiteral("spmc")));
            if (at < 0) {
                cols << QStringLiteral("pysz");
                vals << initials;
            } else {
                vals[at] = initials;
            }
        }
        if (!SheetImport::insert(c, QStringLiteral("spxxb"), cols, vals)) return false;
        pvals[0] = c.lastInsertId();
        return SheetImport::insert(c, QStringLiteral("spxxb_jg"), pcols, pvals);
    };
    return SheetImport::run(txtwj->text().trimmed(), firstRow, t);
}
