// Record mapper: binds the members of a map class by field name to the fields of a layout
// of the text-file reader, once, so a processor reads every line without name lookups.
#pragma once

#include "host/core/Excecoes.h"
#include "host/framework/Ugeraarquivo_U.h"

#include <memory>
#include <vector>

class TnColunaMapa;

// Base of a record map: struct TMapI050 : TnRecordMap { TnColunaMapa REG{this, "REG"}; };
class TnRecordMap
{
public:
    TnRecordMap() = default;
    TnRecordMap(const TnRecordMap&) = delete;
    TnRecordMap& operator=(const TnRecordMap&) = delete;
    virtual ~TnRecordMap() = default;

private:
    friend class TnColunaMapa;
    friend class TnRecordMapper;
    std::vector<TnColunaMapa*> m_campos;
};

class TnColunaMapa
{
public:
    TnColunaMapa(TnRecordMap* dono, const char* nome) : m_nome(QString::fromLatin1(nome)) { dono->m_campos.push_back(this); }
    Ugeraarquivo::TColuna* operator->() const
    {
        if (!m_coluna)
            throw Exception(QStringLiteral("Campo %1 do mapa não está ligado.").arg(m_nome));
        return m_coluna;
    }
    const QString& Nome() const { return m_nome; }

private:
    friend class TnRecordMapper;
    QString m_nome;
    Ugeraarquivo::TColuna* m_coluna = nullptr;
};

class TnRecordMapper
{
public:
    // A map of class T bound to the layout's fields; a missing field raises Exception.
    template <class T>
    static std::unique_ptr<T> MapearFields(Ugeraarquivo::TRecord& registro)
    {
        auto mapa = std::make_unique<T>();
        Ligar(*mapa, registro);
        return mapa;
    }
    static void Ligar(TnRecordMap& mapa, Ugeraarquivo::TRecord& registro)
    {
        for (TnColunaMapa* c : mapa.m_campos)
            c->m_coluna = &registro.FieldByName(c->m_nome);
    }
};
