#pragma once
// The assembly document's printout: a page header with title, number, date and warehouse; the consumed goods
// under "拆装前明细：" with their total, the produced goods under "拆装后明细：" with theirs, each list with its
// grid's column captions; at the foot of each page the maker, the handler, the receiving party's signature and
// the page number. Both grids
// are given to it; the produced lines print in the consumed grid's columns, each cell found by its column key.
#include <QStringList>
#include <vector>

#include "platform/report.h"

class FlexGrid;

class rpt_spczd : public ActiveReport {
    Q_OBJECT
public:
    rpt_spczd();  // applies the stored page settings of "rpt_spczd" and adds the tool "页面设置"
    QString pageFailure;  // why the stored page settings could not be read (ReportPage_Load): not to be shown

    void setGrids(FlexGrid* consumed, FlexGrid* produced);
    // The texts the document puts in, printed as given.
    QString lbltitle, lbldjh, lblywrq, lblckmc, fldqhjje, fldhhjje, lbljbr, lblzdr;

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;
    void PageFooter_BeforePrint() override;
    void ToolbarClick(ReportTool& tool) override;

private:
    struct Line {
        QStringList cells;  // a heading, caption or goods row, by consumed column
    };
    void addBlock(const QString& title, const QString& total, FlexGrid* g);

    FlexGrid* m_consumed = nullptr;
    FlexGrid* m_produced = nullptr;
    std::vector<Line> m_lines;
    size_t m_next = 0;
};
