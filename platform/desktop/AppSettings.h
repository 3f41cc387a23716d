#pragma once

// Run-time copies of the Config.ini values of section "Other" that several windows consult.
// The field values below are the ones in force before the first full load of Config.ini; the
// creation of the main window already relies on FrameRate being 20.
class TAppSettings {
public:
    bool AutoConnect = false;
    bool CheckUpdateOnStart = true;
    bool ShowSaveMessage = true;
    bool PlaySound = false;
    int FrameRate = 20;
    int OutputFormat = 0;
    bool NotCloseAsk = false;
    bool MinitoTray = true;

    // The full load of Config.ini and the settings dialog's save assign MinitoTray through here:
    // a stored close choice ends an Exit request that was cancelled earlier.
    void assignMinitoTray(bool value)
    {
        MinitoTray = value;
        m_exitRequested = false;
    }

    // The Exit command: in memory only, until the next full load or settings save.
    void requestExit()
    {
        NotCloseAsk = true;
        MinitoTray = false;
        m_exitRequested = true;
    }
    bool exitRequested() const { return m_exitRequested; }

    // What closing the main window does once the close-ask question (if any) is answered.
    bool closeExits() const { return m_exitRequested || !MinitoTray; }

private:
    bool m_exitRequested = false;
};

// The program's one instance.
TAppSettings &AppSettings();
