/*
 * Ties each button's click directly to the given window, so a dialog using the box need not
 * connect accepted() itself.
 */
#include "LogButtonBox.h"

#include <QDialog>
#include <QPushButton>

#include "app/AppHelp.h"

namespace vq {

LogButtonBox::LogButtonBox(QDialog* window, std::function<bool()> save) : QDialogButtonBox(window) {
    QPushButton* saveButton = addButton(tr("&Save log..."), QDialogButtonBox::ActionRole);
    QPushButton* ok = addButton(QDialogButtonBox::Ok);
    QPushButton* help = addButton(QDialogButtonBox::Help);
    ok->setDefault(true);
    // The callback moves into the connection and lives as long as it; a false result leaves the
    // window open.
    connect(saveButton, &QPushButton::clicked, window, [window, save = std::move(save)] {
        if (save()) window->accept();
    });
    connect(ok, &QPushButton::clicked, window, &QDialog::accept);
    connect(help, &QPushButton::clicked, window, [window] { AppHelp::Show(AppHelp::TopicFor(window)); });
}

}  // namespace vq
