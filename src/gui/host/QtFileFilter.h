// The classic filter strings of the file windows ("Text Files (*.txt)|*.txt|All Files
// (*.*)|*.*||") as Qt name filters. A pattern "*.*" means every file, as it does there.
#pragma once

#include <QStringList>
#include <string>

namespace vq {

class QtFileFilter {
public:
    static QStringList NameFilters(const std::string& classic);
};

}  // namespace vq
