#pragma once

#include <QString>

// The fixed web addresses the program opens. Links open only these, never a
// text read from a language file.
namespace WebAddresses {

inline const QString HomePage = QStringLiteral("https://www.brevolant.example/");
inline const QString Shop = QStringLiteral("https://shop.brevolant.example/");
inline const QString Blog = QStringLiteral("https://blog.brevolant.example/");
inline const QString SupportMail = QStringLiteral("support@brevolant.example");

} // namespace WebAddresses
