#pragma once

#include <QString>
#include <QStringList>

// The ini files in the application folder, their sections, keys and defaults. Windows read
// and write local settings only through here.
namespace AppSettings {

// "LoginInfo.ini": the remembered login (the password itself goes to the OS keychain).
namespace LoginInfo {
inline QString fileName() { return QStringLiteral("LoginInfo.ini"); }
inline QString section() { return QStringLiteral("Login"); }
inline QString loginIdKey() { return QStringLiteral("Login ID"); }
inline QString passwordKey() { return QStringLiteral("Login PW"); }
inline QString autoLoginKey() { return QStringLiteral("Auto Login"); }
} // namespace LoginInfo

// "Member.ini": the member grid writes its own layout sections.
inline QString memberGridFileName() { return QStringLiteral("Member.ini"); }

// "Camera.ini", [Camera] SyntheticCamera=1: offer the synthetic test camera even where a
// real camera exists (it is always offered where none does).
namespace CameraSettings {
inline QString fileName() { return QStringLiteral("Camera.ini"); }
bool syntheticCamera(const QString &appFolder);
} // namespace CameraSettings

// "SMS_USER.ini", section "User": the SMS service account; section "Service": where the
// service answers and the certification key it issued for this software. The account's
// password and the page password belong in the OS keychain under the secrets named here,
// not in the file.
struct SmsAccount {
    QString loginId;
    QString senderNo;
    QString serviceAddress; // [Service] Address
    QString certKey;        // [Service] CertKey

    static QString fileName() { return QStringLiteral("SMS_USER.ini"); }
    static QString section() { return QStringLiteral("User"); }
    static QString serviceSection() { return QStringLiteral("Service"); }
    static QString smsPasswordSecret() { return QStringLiteral("SmsLoginPassword"); }
    static QString pagePasswordSecret() { return QStringLiteral("SmsPagePassword"); }
    static SmsAccount load(const QString &appFolder);
    bool save(const QString &appFolder) const;
};

// "Update.ini": where updates come from and whom they must be signed by. [Update]
// PublisherKey (base64 Ed25519 public key); [Ftp] Host (empty: the database server's host),
// Port (21), User, Folder ("/Kinetrix/"). The FTP password lives in the keychain under
// ftpPasswordSecret(); none is built in.
struct UpdateSettings {
    QString publisherKey;
    QString ftpHost;
    int ftpPort = 21;
    QString ftpUser;
    QString ftpFolder = QStringLiteral("/Kinetrix/");

    static QString fileName() { return QStringLiteral("Update.ini"); }
    static QString ftpPasswordSecret() { return QStringLiteral("UpdateFtpPassword"); }
    static UpdateSettings load(const QString &appFolder);
    bool save(const QString &appFolder) const;
};

// "Landmarks.ini", [Marker] Colour=#rrggbb: the colour of the round stickers that marker
// detection looks for. A missing or unreadable colour reads as the default green.
namespace MarkerSettings {
inline QString fileName() { return QStringLiteral("Landmarks.ini"); }
inline constexpr unsigned kDefaultColour = 0x1ec846;
unsigned colour(const QString &appFolder); // 0xrrggbb
bool setColour(const QString &appFolder, unsigned rgb);
} // namespace MarkerSettings

// "ReportInfo.ini": the print header and the picture widths of the multi-photo windows.
struct ReportInfo {
    static constexpr int kMinWidth = 200;
    static constexpr int kMaxWidth = 800;
    static constexpr int kDefaultWidth = 200;

    QString compName;
    QString tel1;
    QString tel2;
    QString address1;
    QString address2;
    int analysisWidth = kDefaultWidth; // [Window] DefaultWidth
    int compareWidth = kDefaultWidth;  // [Window2] DefaultWidth

    static QString fileName() { return QStringLiteral("ReportInfo.ini"); }
    // The multi-photo windows refuse to print before the file exists.
    static bool exists(const QString &appFolder);
    // A missing file or key reads as the default. A width that is not a whole number also
    // reads as the default and adds a message naming the file and key to `problems`.
    static ReportInfo load(const QString &appFolder, QStringList *problems = nullptr);
    // Keeps the file's other keys. False when the file cannot be written.
    bool save(const QString &appFolder) const;
    // Only the picture width of one window, as the multi-photo windows save it.
    static bool saveWidth(const QString &appFolder, const QString &section, int width);
    static QString analysisSection() { return QStringLiteral("Window"); }
    static QString compareSection() { return QStringLiteral("Window2"); }
};

} // namespace AppSettings
