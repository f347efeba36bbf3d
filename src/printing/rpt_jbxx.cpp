#include "printing/rpt_jbxx.h"

#include "common/grid.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/reportpreview.h"
#include "printing/frmymsz.h"
#include "printing/rpttoolbar.h"

rpt_jbxx::rpt_jbxx()
{
    ReportPage_Load(*this, QStringLiteral("rpt_jbxx"));
    Toolbar.add(21, QStringLiteral("页面设置"));
    Toolbar.add(22, QStringLiteral("纸张选择"));
    for (int off : {0, 6}) Toolbar.Tools(off).Enabled = Toolbar.Tools(off).Visible = false;
}

void rpt_jbxx::setGrid(FlexGrid* grid)
{
    m_grid = grid;
    m_colPrintWidth.assign(size_t(grid ? grid->Cols() : 0), 0);
}

const printsettings* rpt_jbxx::find(const QString& name)
{
    for (int i = 0; i < int(m_set.size()); ++i) {
        if (m_set[size_t(i)].obj == name) {
            m_lookup = i;
            return &m_set[size_t(i)];
        }
    }
    return nullptr;
}

ReportControl& rpt_jbxx::addText(ReportSection& s, ReportControlKind kind, const printsettings& r)
{
    ReportControl& c = addControl(s, kind);
    c.VerticalAlignment = r.VerticalAlignment;
    c.Alignment = r.Alignment;
    c.FontSize = r.Font_Size;
    c.FontName = r.Font_Name;
    c.FontBold = r.Font_Bold;
    c.WordWrap = r.Font_WordWrap;
    return c;
}

ReportControl& rpt_jbxx::addLine(ReportSection& s, const printsettings& r, double y)
{
    ReportControl& l = addControl(s, ReportControlKind::Line);
    l.Lineweight = r.Lineweight;
    l.LineStyle = r.LineStyle;
    l.x1 = r.x1;
    l.x2 = PrintWidth - r.x1;
    l.y1 = l.y2 = y;
    return l;
}

void rpt_jbxx::DataInitialize()
{
    m_row = 1;  // every run starts at the first grid row
    switch (PrintLayout_Load(FormName, m_set)) {
        case LayoutLoad::NoRows:
            MsgBox::info(QStringLiteral("尚未添加此报表的打印信息，请添加！"));
            return;
        case LayoutLoad::Failed:
            return;
        case LayoutLoad::Loaded:
            break;
    }
    // The printout goes by its title: the preview's caption and the file name a print to file proposes.
    if (const printsettings* t = find(QStringLiteral("PageHeader_bt")); t && !t->obj_Name.trimmed().isEmpty())
        Caption = t->obj_Name.trimmed();
    Fields.clear();
    edit_m_grid();
    create_PageHeader();
    create_Detail();
    create_PageFooter();
}

void rpt_jbxx::edit_m_grid()
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("select * from GridSet where FormName = ? and GridName = ? order by Cols"),
                              {FormName, GridName});
    if (!rs) return;
    PrintWidth = 0;
    for (int k = 0; !rs->eof(); ++k, rs->moveNext()) {
        if (!m_grid || k >= int(m_colPrintWidth.size())) return;  // more layout rows than grid columns
        m_colPrintWidth[size_t(k)] = int(rs->integer("PrintWidth"));
        if (rs->isNull("PrintSign")) continue;
        const bool print = rs->integer("PrintSign") != 0;
        m_grid->setCell(FlexGrid::cellMark, 0, k, print ? QStringLiteral("1") : QStringLiteral("0"));
        if (print) PrintWidth += float(m_colPrintWidth[size_t(k)]);
    }
}

void rpt_jbxx::create_Detail()
{
    m_left = 0;
    m_detailHeight = 0;
    m_amountCol = -1;
    Detail().Height = 0;
    const printsettings* d = find(QStringLiteral("Detail_Grid"));
    if (!d) return;
    if (d->Visible && m_grid) {
        bool first = true;
        for (int c = 1; c < m_grid->Cols(); ++c) {
            if (m_grid->Cell(FlexGrid::cellMark, 0, c).toString() != QLatin1String("1")) continue;
            ReportControl& f = addControl(Detail(), ReportControlKind::Field);
            switch (m_grid->ColAlignment(c)) {
                case FlexGrid::flexAlignCenterCenter:
                    f.Alignment = 2;
                    break;
                case FlexGrid::flexAlignLeftCenter:
                    f.Alignment = 0;
                    break;
                case FlexGrid::flexAlignRightCenter:
                    f.Alignment = 1;
                    break;
                default:
                    break;
            }
            f.VerticalAlignment = d->VerticalAlignment;
            f.FontSize = d->Font_Size;
            f.FontName = d->Font_Name;
            f.FontBold = d->Font_Bold;
            f.WordWrap = d->Font_WordWrap;
            f.Number = Grid_IsNumberColumn(m_grid, c);
            const long long h = (long long)d->Font_Size * 20 + d->Height;
            if (!fitsInt16((long long)d->Font_Size * 20) || !fitsInt16(h)) return;
            f.Height = double(h);
            const double column = c < int(m_colPrintWidth.size()) ? m_colPrintWidth[size_t(c)] : 0;
            f.Width = std::max(0.0, column - 2 * kCellGap);
            f.Left = m_left + kCellGap;
            f.Top = d->Top / 2.0;
            m_left += column;
            const QString key = m_grid->ColKey(c);
            // The first amount column is the one totalled; a second keeps a field of its own, so that both
            // print their own cells.
            const bool amount = key == "bcsk" || key == "bcfk" || key == QStringLiteral("金额") || key == "je";
            if (amount && !Fields.contains(QStringLiteral("hj"))) {
                m_amountRight = f.Left + f.Width;  // where the amounts end
                f.Name = QStringLiteral("hj");
                m_amountCol = c;
            }
            Fields.add(f.Name);
            f.DataField = f.Name;
            f.Tag = QString::number(c);
            if (first) m_detailHeight = d->Top + f.Height;
            first = false;
        }
    }
    Detail().Height = m_detailHeight;
    if (m_amountCol >= 0) Fields.add(kLineAmounts);
    const printsettings* l = find(QStringLiteral("Detail_GridLine"));
    if (!l) return;
    if (l->Visible) {
        addLine(Detail(), *l, l->Top / 2.0 + Detail().Height);
        m_detailHeight = l->Top + Detail().Height;
    }
    Detail().Height = m_detailHeight;
}

void rpt_jbxx::FetchData(bool& eof)
{
    if (!m_grid || m_row >= m_grid->Rows()) return;  // the flag stays set: the detail ends
    int lastCol = -1;
    for (int i = 0; i < Detail().count(); ++i) {
        const ReportControl& f = Detail().at(i);
        if (f.kind != ReportControlKind::Field) continue;
        lastCol = f.Tag.toInt();
        Fields.setValue(f.Name, m_grid->TextMatrix(m_row, lastCol));
    }
    if (m_amountCol >= 0) {
        // Rows of totals print as they stand but add nothing to the sums: their lines are counted already.
        const bool total = m_grid->RowOutlineLevel(m_row) >= 0;
        Fields.setValue(kLineAmounts, total ? QString() : m_grid->TextMatrix(m_row, m_amountCol));
    }
    // The grid's current cell ends on the last cell read, as if each had been visited.
    if (m_row == m_grid->Rows() - 1 && lastCol >= 0) m_grid->Select(m_row, lastCol);
    ++m_row;
    eof = false;
}

void rpt_jbxx::rebuild()
{
    m_row = 1;
    PageHeader().clear();
    PageFooter().clear();
    Detail().clear();
    Restart();
}

void rpt_jbxx::ToolbarClick(ReportTool& tool)
{
    if (tool.Caption == QStringLiteral("页面设置")) {
        frmymsz dlg(preview());
        Modal::run(&dlg);
        if (frmymsz::bz) rebuild();
    } else if (tool.Caption == QStringLiteral("纸张选择")) {
        if (!ShowPageSetup()) return;
        ReportPage_Save(*this, QStringLiteral("rpt_jbxx"));
        rebuild();
    }
}
