#pragma once
// The print request behind every print button that prints a form's grid through the generic grid report:
// its checks, the texts it writes into the form's print layout rows, the names it hands to the report and
// the page setup dialog, and the modal preview. A form supplies its name and texts; the families' usual texts
// come from the helpers below.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "printing/printsettings.h"

class FlexGrid;

struct PrintRequest {
    QString formName;
    QString gridName = QStringLiteral("Vsflexgrid1");
    // Head texts 1 to 6; a text the form leaves free prints as its placeholder "字段n".
    std::array<std::optional<QString>, 6> heads;
    // The title, where the form writes one; otherwise the stored title stays.
    std::optional<QString> title;
    // Head texts the form leaves as stored (neither its text nor the placeholder is written).
    std::array<bool, 6> keepHeads{};
    QString maker;      // after "制单人："
    QString handler;    // foot text 2
    QString signature;  // foot text 3
    QString noPrinterText = QStringLiteral("您还没有安装打印机！！");
    // The object that takes the text "页头_线2"; a row of another name keeps its own.
    QString secondHeaderRule = QStringLiteral("PageHeader_Prtline2");
    // The name the lists of base data give the second header rule (a small p).
    static constexpr char kListHeaderRule2[] = "PageHeader_prtline2";
    // Partner documents: the request ends silently unless this holds (the partner id is numeric).
    std::function<bool()> check;
    // Form-specific preparation of the texts, run once the printer is known (a supplier's address, ...); false
    // where it could not read them, which it has said: nothing is printed.
    std::function<bool(PrintRequest&)> prepare;

    // A register, list or report: the operator as maker, "经办人", "收货单位(签字)".
    static PrintRequest forList(const QString& formName);
    // A register: head 6 "日期：" and the month or range.
    static PrintRequest forRegister(const QString& formName, const QString& dates);
    // A report form: head 4 (and 5) the filters, head 6 "业务日期:" from "至" to.
    static PrintRequest forReport(const QString& formName, const QString& filter4,
                                  const std::optional<QString>& filter5, const QString& from, const QString& to);
    // A document: the maker box, "经办人:" and the handler, and its signature caption.
    static PrintRequest forDocument(const QString& formName, const QString& maker, const QString& handler,
                                    const QString& signature = QStringLiteral("收货单位(签字)"));
};

// Writes the request's texts into the form's reportset rows (the title only when the request has one), their rows
// locked, so that another print of the form waits for this one, or this one for it; false when a row could not be
// written. A row the database refuses on its own keeps its text, and the other rows are written all the same. Where
// the rows could not be read, or their write met what every row would meet (another's lock, the connection, the
// disk), `failure` says why and none is written: the rows still hold another printout's texts. Once written, `texts`
// holds the texts the printout is to show, each the request's, the title aside.
bool PrintRequest_WriteTexts(const PrintRequest& req, int pageNumber, QString* failure = nullptr,
                             PrintTexts* texts = nullptr);

// The whole request: nothing without a data row or when the check fails; the no-printer message without a
// printer; otherwise the texts are written and the preview shown modally. A failure to read what it prints or to
// write its texts is said once, and nothing is shown; a wait on the server meanwhile shows the wait notice.
void PrintRequest_Run(FlexGrid* grid, PrintRequest req);
