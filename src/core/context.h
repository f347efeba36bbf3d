#pragma once
// The login context: process-wide state of one run, shared by the forms. Nothing persists it.
#include <QDate>
#include <QString>

namespace lc {

// Operator part (written by the login)
inline QString DataName = QStringLiteral("Quillondb_bzb.mdb");
inline int CountYear = 0;
inline int czyid = 0;
inline QString czyUser;
inline QString czyXm;
inline QString czyQx;
inline QDate dlrq;
inline int qybz = 0;
inline int dqndbz = 0;
inline int xjzhid = 0;
inline bool xjzhidRead = false;  // xjzhid is the cash account as read (readCashAccount)
inline int jews = 0;
inline int xsws = 0;

// Pick results (written by the pick dialogs)
inline QString xz_lbkey;
inline QString xz_lbmc;
inline qint64 xz_dwid = 0;
inline QString xz_dwmc;
inline QString xz_jhdz;
inline QString xz_lxr;
inline QString xz_lxrsj;
inline QString xz_spmc;
inline QString xz_spbh;
inline QString xz_spid;
inline QString xz_spdw;
inline QString xz_ggxh;
inline double xz_sj = 0;
inline double xz_jj = 0;

// Values handed between forms
inline double fjfy_hj = 0;
inline QString lj_dhjm_jbxx;
inline QString lj_dhjm_zxj;
inline QString lj_jbxx_in;
inline QString lj_sfkje;
inline QString lj_cg;
inline QString lj_xs;
inline QString lj_ck;

inline const char* kMainFile = "Quillondb_bzb.mdb";
inline const char* kAccountFile = "Account.mdb";
// The administration commands' journal in the data folder (admin/commandrun.h); one set aside keeps this name with
// a tail.
inline const char* kCommandJournal = ".jxc-admin.journal";
inline const char* kAdmin = "system";

// The key that tags this running program's scratch rows (Temp_fjfy, temp_mx): names this process on this machine
// (Scratch::processKey).
QString sessionKey();

// Back to the state of a program that has just started.
void reset();
// The administrator is the login name "system" exactly.
bool isAdmin();
// Position n (1-based) of the rights string grants when it holds "1"; kAdminPosition stands for the administrator,
// whose functions test the login name instead of the string.
inline constexpr int kAdminPosition = -1;
bool hasRight(int position);
// The system is still in its opening phase unless the settings row says in use (1); any other value, a
// damaged one included, keeps the business commands closed.
bool inOpeningPhase();
// The cash account ("现金", the first of the name) into xjzhid, 0 where there is none, and xjzhidRead set; false,
// both as they were, when it could not be read (ExecSQL's last failure says why).
bool readCashAccount();

}  // namespace lc
