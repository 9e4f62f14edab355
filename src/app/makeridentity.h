#pragma once

#include <QLatin1String>

// Who makes the editor: these values locate the stored settings and fill the title, the
// watermark and the About dialog. The domains are reserved example domains.
namespace MakerIdentity {

constexpr QLatin1String organizationName("ZorLight");
constexpr QLatin1String organizationDomain("zorlight.example");
// UTF-8 text; take it with QString::fromUtf8.
constexpr const char companyNameChinese[] = "\xE4\xBD\x90\xE5\x85\x89\xE7\xA7\x91\xE6\x8A\x80";
constexpr QLatin1String webAddress("www.zorlight.example");
constexpr QLatin1String mailAddress("support@zorlight.example");
constexpr QLatin1String internationalSiteUrl("https://www.zorlight.example/");
constexpr QLatin1String chineseSiteUrl("https://cn.zorlight.example/");

} // namespace MakerIdentity
