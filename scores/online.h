// The online score service: its three requests (login, upload, table), their replies, and the
// Online tab of the title screen that drives them. Reached only while IsOnline is 1.
#pragma once
#include <string>

#include "platform/net.h"
#include "scores/score_record.h"

// Built-in settings: the service's host (a name under ".invalid" never resolves by accident), its
// port, and how long and how much a request may take.
extern std::string ScoreServerHost;
extern int ScoreServerPort;
extern plat::NetLimits ScoreServerLimits;

extern int motds;  // lines of the message of the day held in MOTD[1…motds]
// 1 when the last request got no reply at all: no connection, or a reply cut off by a time or size
// limit. 0 after any reply, and after a login refused before it was sent.
extern int ServerFailed;
// The service's address, the message count and ServerFailed back to their load values (the
// message lines themselves are in the score tables, which ResetScoreGlobals empties).
void ResetOnlineGlobals();

// The account fields go into the service's query strings: every character of
// *"'-+&?{}[]~#\/:; in RegName and RegPass becomes "_".
void CleanAccountFields();

// The credential text: RegName and RegPass scrambled with RegKey.
std::string Credentials();
// The record text of `record` with a bar on each side of the separator token.
std::string UploadRecordText(const Scores& record);

// The requests: the body of the reply (ReplyBody), "" when there was none. The login and the
// upload answer "WRONG PASSWORD" without contacting the service while the name or the password
// has fewer than 4 characters.
std::string ServerSend2(const std::string& input);  // login
std::string ServerSend(const std::string& input);   // upload
std::string ServerGet(const std::string& tableId);  // table of a combination

// The text between the first empty line of a reply (the end of its headers) and the next.
std::string ReplyBody(const std::string& reply);
bool LoginSucceeded(const std::string& body);
// Fills MOTD[1…19] and motds from field 2 of a login reply.
void ReadMessageOfTheDay(const std::string& body);
// Sends ThisIsHigh to the service, when there is one; the reply is dropped.
void UploadBest();
// Appends the entries of a downloaded table body to AltScores; answers how many there were. While
// `uploaded` is 0, the first entry that scores no more than ThisIsHigh uploads it.
int ReadTable(const std::string& body, int& uploaded);
// Downloads the table of the current combination into AltScores and uploads ThisIsHigh when it
// would enter it (counted in `uploaded`); a download without reply changes nothing.
void DownloadTable(int& uploaded);

// The Online tab's login field that has the keyboard: 0 none, 1 the account name, 2 the password.
extern int intextedit;

// State of the Online tab, kept by the title loop; all 0 when the loop starts.
struct OnlineState {
    int loggedin = 0;    // 1 after a successful login; never cleared
    int refresh = 0;     // 0 idle, 1 requested, 2 download due, 3 done until mouse button 1 is up
    int uploaded = 0;    // uploads in the current refresh cycle
    int loginmsg = 0;    // 1 after a login that did not succeed
    int lastedit = 0;    // intextedit when last compared, for the click sound
    int loginlatch = 0;  // the Login button was pressed and mouse button 1 is still held
    int nolink = 0;      // the last login attempt got no reply at all
};

// The Online tab's content, in the frames in which the tab is shown.
void OnlineTab(OnlineState& s, int panelx, int panelw);
// The steps of every title frame, whatever the tab: the downloaded board and a pending refresh.
void OnlineFrame(OnlineState& s, int panelx, int panelw, int shown);
