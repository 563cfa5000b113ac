// "Address conversion log": the rows of a PLC change's conversion log in three equal
// columns, "&Save log..." (the window closes once a file was chosen), "OK" and "Help".
#pragma once

#include <QDialog>

#include "plchost/TVQConversionLog.h"

class QTableWidget;

namespace vq {

class CAddrLogDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAddrLogDlg(TVQConversionLog log, QWidget* parent = nullptr);

    QTableWidget* Table() const { return table_; }

private:
    void Fill();

    TVQConversionLog log_;
    QTableWidget* table_ = nullptr;
};

}  // namespace vq
