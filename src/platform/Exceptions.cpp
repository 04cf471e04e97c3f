/*
 * Builds the texts of conversion errors, quoting the rejected input unchanged so the user can
 * recognise it.
 */
#include "platform/Exceptions.h"

EConvertError EConvertError::InvalidFloat(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid floating point value");
}

EConvertError EConvertError::InvalidInteger(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid integer value");
}
