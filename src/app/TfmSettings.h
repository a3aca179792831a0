#pragma once

#include <QDialog>

class DailyBackup;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class SecretStore;
namespace kinetrix::imaging::editor {
class ColorButton;
}

// "설정": the print header and the picture widths of the multi-photo windows, kept in
// "ReportInfo.ini" in the application folder; administrators reach the update server's
// account from here.
class TfmSettings : public QDialog {
    Q_OBJECT
public:
    // appFolder: where "ReportInfo.ini" lives; empty means gsAppFolder. secrets: the keychain
    // the update server's password goes to.
    // backup: the program's daily backup, whose folder and restore are set here (embedded only).
    explicit TfmSettings(const QString &appFolder = {}, SecretStore *secrets = nullptr, QWidget *parent = nullptr,
                         DailyBackup *backup = nullptr);

private:
    void FormShow();
    void btnSaveClick();
    void btnUpdateServerClick();
    void btnBackupNowClick();
    void btnRestoreClick();
    class QGroupBox *backupGroup();
    // False (with the reason shown) when the typed backup folder cannot be used.
    bool backupFolderUsable();
    // A slider paired with a spin box; moving either moves the other.
    void addWidthRow(class QFormLayout *form, const QString &caption, const QString &name, QSlider **slider,
                     QSpinBox **spin);

    QString m_appFolder;
    QString m_dataFolder; // where the default backup folder lies
    SecretStore *m_secrets;
    QLineEdit *edtCompName;
    QLineEdit *edtTel1;
    QLineEdit *edtTel2;
    QLineEdit *edtAddress1;
    QLineEdit *edtAddress2;
    QSlider *tbWidth1;
    QSpinBox *speWidth1;
    QSlider *tbWidth2;
    QSpinBox *speWidth2;
    DailyBackup *m_backup;
    QLineEdit *edtBackupFolder = nullptr;
    QLabel *lblLastBackup = nullptr;
    kinetrix::imaging::editor::ColorButton *btnMarkerColour;
};
