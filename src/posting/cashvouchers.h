#pragma once
// The money vouchers a user enters: other income and expense (qtszb with its lines qtszb_mx, sys 0) and
// deposits, withdrawals and transfers between accounts (cqkb). Each save and delete runs inside the caller's
// transaction: the stored voucher is taken back from its accounts before it is written again, so a change of
// account, amount or both posts exactly. Fee vouchers of goods documents (sys 1) belong to their document and
// are refused here.
#include <QDate>
#include <QString>
#include <vector>

#include "posting/steps.h"

enum class SaveMode;

struct OtherVoucherLine {
    QString fymc;
    QString szlx;   // "收入" or "支出"
    double je = 0;  // signed: expense negative
};

struct OtherVoucher {
    qint64 id = 0;   // the stored voucher in Edit; the new row's id after a save in Add
    qint64 ver = 0;  // the stored voucher's version when it was read; each save of it counts one up
    QString djh, autodjh, dydjh, dyautodjh;
    QDate ywrq;
    qint64 jbrid = 0;
    qint64 yhzhid = 0;
    QString zdr;
    double hjje = 0;  // net amount: income positive
    QString bz;
    std::vector<OtherVoucherLine> lines;
};

struct DepositVoucher {
    qint64 id = 0;  // the stored voucher in Edit; the new row's id after a save
    QString djh, autodjh;
    QDate ywrq;
    qint64 zczhid = 0;  // paying account, 0 for none
    qint64 zrzhid = 0;  // receiving account, 0 for none
    double je = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
};

namespace CashVouchers {
inline constexpr char kVanished[] = "该单据已被网络其他用户删除！";
inline constexpr char kSystemMade[] = "本单据由系统产生，无法修改！";
inline constexpr char kSystemDelete[] = "此单为系统产生，不能删除！";

// Header, lines and the account posting (skipped when the total rounds to 0). Refuses: a voucher gone meanwhile,
// saved elsewhere since v.ver was read ("该单据已被网络其他用户修改！") or made by the system (Edit), a handler or
// account gone, lines whose sum is not the total, a number another voucher carries ("已存在该单据号,请更换!"). A new
// voucher whose system number was taken meanwhile draws both numbers again for `numberDate`.
PostResult saveOther(Connection& c, OtherVoucher& v, SaveMode mode, const QDate& numberDate);
// Takes the voucher off its account and deletes it with its lines; a fee voucher or a vanished one is refused.
PostResult removeOther(Connection& c, qint64 id);

// Edit deletes the stored row after taking it back from both accounts and writes the voucher as a new row under
// the same system number. Either account may be 0; both may be the same.
PostResult saveDeposit(Connection& c, DepositVoucher& v, SaveMode mode, const QDate& numberDate);
PostResult removeDeposit(Connection& c, qint64 id);
}  // namespace CashVouchers
