// Field mapper: binds the members of a map class (TMap...) by field name to a dataset's
// fields, once per dataset and map class (kept with the dataset), or for one run.
#pragma once

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"

#include <QString>
#include <memory>
#include <typeindex>
#include <vector>

class TnCampoMapa;

// Base of a map class. Members are TnCampoMapa declared with the field name:
//   struct TMapPlano : TnFieldMap {
//       TnCampoMapa CONTACTB{this, "CONTACTB"};
//       TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
//   };
class TnFieldMap
{
public:
    TnFieldMap() = default;
    TnFieldMap(const TnFieldMap&) = delete;
    TnFieldMap& operator=(const TnFieldMap&) = delete;
    virtual ~TnFieldMap() = default;
    TnClientDataSet* DataSet() const { return m_ds; }

private:
    friend class TnCampoMapa;
    friend class TnFieldMapper;
    std::vector<TnCampoMapa*> m_campos;
    TnClientDataSet* m_ds = nullptr;
};

// One member of a map: the bound field (`->` reaches it).
class TnCampoMapa
{
public:
    // `opcional`: a field missing from the dataset leaves the member unbound (null).
    TnCampoMapa(TnFieldMap* dono, const char* nome, bool opcional = false)
        : m_nome(QString::fromLatin1(nome)), m_opcional(opcional)
    {
        dono->m_campos.push_back(this);
    }
    TField* operator->() const
    {
        if (!m_campo)
            throw Exception(QStringLiteral("Campo %1 do mapa não está ligado.").arg(m_nome));
        return m_campo;
    }
    TField* Campo() const { return m_campo; }
    bool Ligado() const { return m_campo != nullptr; }
    const QString& Nome() const { return m_nome; }

private:
    friend class TnFieldMapper;
    QString m_nome;
    bool m_opcional;
    TField* m_campo = nullptr;
};

class TnFieldMapper
{
public:
    // The map of class T over `ds`, created and bound on first request and kept with the
    // dataset (freed with it, or by MapFree). A missing field raises Exception.
    template <class T>
    static T& MapearFields(TnClientDataSet& ds)
    {
        std::any& slot = ds.Objeto(std::type_index(typeid(T)));
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&slot); p && *p && (*p)->m_ds == &ds)
            return **p;
        auto mapa = std::make_shared<T>();
        Ligar(*mapa, ds, typeid(T).name());
        slot = mapa;
        return *mapa;
    }
    // A map for one run, owned by the caller.
    template <class T>
    static std::unique_ptr<T> Mapear(TnClientDataSet& ds)
    {
        auto mapa = std::make_unique<T>();
        Ligar(*mapa, ds, typeid(T).name());
        return mapa;
    }
    // Binds an existing map (members declared by the caller) to `ds`.
    static void Ligar(TnFieldMap& mapa, TnClientDataSet& ds, const char* classe = "");
    template <class T>
    static void MapFree(TnClientDataSet& ds)
    {
        ds.RemoverObjeto(std::type_index(typeid(T)));
    }
};
