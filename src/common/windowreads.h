#pragma once
// The reads a window makes as it opens or refreshes, watched for the database server out of reach. A window whose
// reads found it so says the connection message once, however many of them failed, and knows that what it shows
// is not whole: its refresh reads all of it again, or its opener does not show it, so that it comes back whole
// once the server does.
#include <cstdint>

class QWidget;

class WindowReads {
public:
    WindowReads();  // the reads from now on
    ~WindowReads();
    WindowReads(const WindowReads&) = delete;
    WindowReads& operator=(const WindowReads&) = delete;

    // Whether every read so far reached the server.
    bool whole() const;
    // Ends the watch: whole(), after saying the connection message on `window` when it is false. A watch inside
    // another that is still open (a register's load runs its refresh) leaves the saying to that one.
    bool finish(QWidget* window);

private:
    std::uint64_t m_from;
    bool m_open = true;
    bool m_whole = true;
};
