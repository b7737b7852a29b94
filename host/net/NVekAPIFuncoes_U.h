// Address and access token of the document service: the address from the program ini
// ([Vek] URLBase), the token from VORN_VEK_TOKEN or a private token file, never from the ini.
#pragma once

#include <QString>

class TnVekAPIFuncoes
{
public:
    // The service's base address without a trailing "/"; Exception naming the setting when missing.
    static QString GetURLBase();
    // The access token; Exception when missing or when its file is readable by others.
    static QString GetToken();
};
