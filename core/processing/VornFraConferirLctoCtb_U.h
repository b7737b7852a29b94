// Details of the entry side chosen in the conference of typed entries: branch, batch, date,
// document, account and counterpart with their parent titles, value, nature, origin and
// history, and its managerial rows with the value they leave unassigned.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NEstilo_U.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <utility>

class TnClientDataSet;
namespace Nutilform {
class TnForm;
class TnControleForm;
class TnGrade;
class TnWidgetContainer;
}

class TVornFraConferirLctoCtb
{
public:
    static const QString kNome;       // the entry's details
    static const QString kNomeGer;    // the managerial totals
    static const QString kGradeGer;   // the managerial rows

    // The frame on the form: the details and managerial totals over the pages, the managerial
    // grid on `pagina`.
    void Criar(Nutilform::TnForm* form, Nutilform::TnControleForm* pagina);
    void Remover() { m_form = nullptr; }
    // Origin, document and batch shown as the company informs them; the managerial part as it
    // uses cost centres.
    void Habilitar(bool origem, bool documento, bool lote, bool gerencial);
    // The current side of `lctos` and, when it has managerial rows, their sum and what they leave
    // of the entry's value.
    void Mostrar(TnClientDataSet& lctos, const std::pair<Decimal, Decimal>* gerencial);

    QString Valor(const QString& item) const { return m_valores.value(item.toUpper()).toString(); }
    TnEstilo Estilo(const QString& item) const { return m_estilos.value(item.toUpper()); }
    bool Habilitado(const QString& item) const { return !m_desabilitados.contains(item.toUpper()); }

private:
    void Definir(const QString& item, const QString& valor, const TnEstilo& estilo = TnEstilo());
    Nutilform::TnWidgetContainer* Container(const QString& item) const;
    Nutilform::TnForm* m_form = nullptr;
    QHash<QString, QVariant> m_valores;
    QHash<QString, TnEstilo> m_estilos;
    QSet<QString> m_desabilitados;
};
