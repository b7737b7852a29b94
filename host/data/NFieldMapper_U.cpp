// Binding of map members to dataset fields by name.
#include "host/data/NFieldMapper_U.h"

// Looks up each member's field by name in registration order; a missing required field raises
// before m_ds is set, leaving earlier members already bound.
void TnFieldMapper::Ligar(TnFieldMap& mapa, TnClientDataSet& ds, const char* classe)
{
    for (TnCampoMapa* c : mapa.m_campos) {
        c->m_campo = ds.FindField(c->m_nome);
        if (!c->m_campo && !c->m_opcional)
            throw Exception(QStringLiteral("O campo %1 do mapa %2 não existe no conjunto de dados %3.")
                                .arg(c->m_nome, QString::fromLatin1(classe), ds.Name));
    }
    mapa.m_ds = &ds;
}
