#pragma once
// Reads one object graph of the published binary object-graph format (MS-NRBF) whose classes are the three
// asset-bundle table classes, and nothing else.
//
// Decisions:
// - Only these records are understood: the stream header, library records, classes with member types (and
//   classes by id that reuse such metadata), strings, single-dimension arrays of strings or of a table class,
//   member references, nulls and the end record. Any other record, any other class name, or a table class whose
//   declared members differ from the known layout fails the read.
// - Every length and count is checked against the bytes left before anything is allocated for it; the bytes
//   after the end record are ignored.
// - References are resolved after the end record, so forward references work. The conversion into records is
//   budgeted by the stream's size, so shared references cannot blow up the result.
// - A null element in an array of units or asset records fails the read; a null string reads as "".
// - Failures throw BinaryGraphError with a description; nothing else escapes.
#include "LumoFramework/Scripts/Tools/Serialization/AssetTableRecords.h"

#include <cstdint>
#include <span>
#include <stdexcept>

namespace Lumo
{

class BinaryGraphError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class BinaryGraphReader
{
public:
    static BinaryGraphRoot Read(std::span<const uint8_t> data);
};

} // namespace Lumo
