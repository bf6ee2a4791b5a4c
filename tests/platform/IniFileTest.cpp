/*
 * Writes and reads small ini files through TIniFile and compares the results with the bytes on
 * disk. Each test works on a path in its own temporary folder, either filled by TIniFile itself or
 * written by hand beforehand. Lookups ignore the case of sections and keys, while spelling, order
 * and comments stay as they are in the file.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(IniFile, RoundTripsGbkTextWithKeysMatchedWithoutCase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pirvo.ini");
    {
        TIniFile ini(path);
        ini.WriteString("OpenHistory", "File1", QStringLiteral("卡片/员工.bvk"));
        ini.WriteInteger("Options", "Count", 3);
        // The section already exists in another case, so the key joins it and no second section
        // appears. The new key keeps its own spelling, FILE2.
        ini.WriteString("openhistory", "FILE2", "b.bvk");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(
        bytes.contains("[OpenHistory]\r\nFile1=\xBF\xA8\xC6\xAC/\xD4\xB1\xB9\xA4.bvk\r\nFILE2=b.bvk\r\n"));

    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("OPENHISTORY", "file1", {}), QStringLiteral("卡片/员工.bvk"));
    EXPECT_EQ(ini.ReadInteger("options", "count", 0), 3);
    EXPECT_EQ(ini.ReadSection("OpenHistory"), QStringList({"File1", "FILE2"}));
    EXPECT_EQ(ini.ReadString("Missing", "x", "dflt"), "dflt");
}

TEST(IniFile, KeepsCommentsAndOrderAndStripsQuotes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; settings\r\n[B]\r\nk = \"quoted value\" \r\nh=$1F\r\n[A]\r\nx=1\r\n");
    file.close();

    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("b", "K", {}), "quoted value");
    // A leading "$" marks a hexadecimal number: $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("B", "h", 0), 31);
    EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
    ini.WriteString("A", "y", "2");
    ini.DeleteKey("B", "h");
    EXPECT_EQ(ini.ReadSections(), QStringList({"B", "A"}));

    // The TIniFile is still alive here, so its changes reach the file without waiting for its end.
    // The "k" line loses the blanks around its value but keeps the quotes that ReadString strips.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("; settings\r\n[B]\r\nk=\"quoted value\"\r\n[A]\r\nx=1\r\ny=2\r\n"));
}

TEST(IniFile, RawSectionValuesKeepBlanksAndQuotesUntilAValueIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Lang.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[strings]\r\n Pic =  \r\nRec= \"x\" \r\n");
    file.close();

    TIniFile ini(path);
    EXPECT_EQ(ini.ReadRawSectionValues("STRINGS"), QStringList({"Pic=  ", "Rec= \"x\" "}));
    // The key is found without case and keeps its spelling "Pic"; the untouched "Rec" keeps its
    // trailing blank.
    ini.WriteString("strings", "pic", "new");
    EXPECT_EQ(ini.ReadRawSectionValues("strings"), QStringList({"Pic=new", "Rec= \"x\" "}));
}
