// The consignment sale's category set-up file ("Data/Config/ConSalesBankSetup.xml",
// the language's tag before the extension): under the root's TypeSetup, TypeNum
// categories named Type_0 ... each with TypeId, TypeName, DetTypeNum and the
// sub-categories DetType_<j>_Name and DetType_<j>_Id. Values are the elements'
// texts; a missing value reads as empty, a missing number as 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XMLData;

struct ConSalesSubType {
    std::string name;
    int32_t id = 0;
};

struct ConSalesType {
    int32_t id = 0;
    std::string name;
    std::vector<ConSalesSubType> subTypes;
};

class ConSalesBankSetup {
public:
    // The file name with the tag inserted before its last "." ("" leaves it as it is).
    static std::string localizedName(const std::string& fileName, const std::string& tag);
    // The decimal number of a text (leading blanks allowed), 0 when it holds
    // none; clamped to the int32 range.
    static int32_t number(const std::string& text);

    // Reads the file through the engine's file access; false when it cannot
    // be read or parsed or holds no TypeSetup (the categories are then empty).
    bool load(const std::string& path);
    // The same for the bytes of a document.
    bool parse(const char* data, size_t size);
    // The categories of a parsed document's root.
    bool read(XMLData* root);

    const std::vector<ConSalesType>& types() const { return m_types; }

private:
    std::vector<ConSalesType> m_types;
};
