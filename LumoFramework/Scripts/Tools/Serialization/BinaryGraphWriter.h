#pragma once
// Writes one of the three asset-bundle table classes as an object graph of the published binary object-graph
// format (MS-NRBF), laid out as the platform's own serialiser does: header, one library record, the root class
// with its member types, then the objects it refers to in breadth-first order (arrays, then their elements; the
// first object of each class carries the member types, later ones refer to them), and the end record.
// Strings are written inline where they are members or elements. An empty dependency list is written as null.
#include "LumoFramework/Scripts/Tools/Serialization/AssetTableRecords.h"

#include <cstdint>
#include <vector>

namespace Lumo
{

class BinaryGraphWriter
{
public:
    static std::vector<uint8_t> Write(const BinaryGraphRoot& root);
};

} // namespace Lumo
